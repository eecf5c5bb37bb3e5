/*
 * Expands the major codecs over the warrant-bond table; major_financing.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_warrant_bonds.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_WARRANT_BOND_APIS(VEXO_DART_MAJOR_CODECS)
