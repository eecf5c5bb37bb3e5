// The codecs of the major-issue reports of restructuring: stock exchanges, partitions and
// mergers (a few groups to a source: each source has a fixed cost of its own).

#include "vexome/disclosure/major_merger.hpp"
#include "vexome/disclosure/major_partition.hpp"
#include "vexome/disclosure/major_partition_merger.hpp"
#include "vexome/disclosure/major_stock_exchange.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_MERGER_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_PARTITION_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_PARTITION_MERGER_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_STOCK_EXCHANGE_APIS(VEXO_DART_ROW_CODECS)
