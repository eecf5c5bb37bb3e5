/*
 * Expands the major codecs over the convertible-bond table; major_financing.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_convertible_bonds.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_CONVERTIBLE_BOND_APIS(VEXO_DART_MAJOR_CODECS)
