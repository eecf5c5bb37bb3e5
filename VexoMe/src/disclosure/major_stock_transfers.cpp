// The codecs of the major-issue reports of transfers of other companies' securities and of
// treasury stock (a few groups to a source: each source has a fixed cost of its own).

#include "vexome/disclosure/major_securities_transfers.hpp"
#include "vexome/disclosure/major_treasury_stock.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_SECURITIES_TRANSFER_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_TREASURY_STOCK_APIS(VEXO_DART_ROW_CODECS)
