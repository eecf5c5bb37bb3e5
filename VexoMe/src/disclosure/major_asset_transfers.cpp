/*
 * Expands the major codecs over the asset-transfer table; major_transfers.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_asset_transfers.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_ASSET_TRANSFER_APIS(VEXO_DART_MAJOR_CODECS)
