/*
 * Expands the major codecs over the bond-transfer table; major_transfers.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_bond_transfers.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_BOND_TRANSFER_APIS(VEXO_DART_MAJOR_CODECS)
