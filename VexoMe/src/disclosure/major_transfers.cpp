// The codecs of the major-issue reports of transfers of assets, businesses and bonds (a few
// groups to a source: each source has a fixed cost of its own).

#include "vexome/disclosure/major_asset_transfers.hpp"
#include "vexome/disclosure/major_bond_transfers.hpp"
#include "vexome/disclosure/major_business_transfers.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_ASSET_TRANSFER_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_BOND_TRANSFER_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_BUSINESS_TRANSFER_APIS(VEXO_DART_ROW_CODECS)
