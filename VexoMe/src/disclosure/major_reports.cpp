// The codecs of the major-issue reports of insolvency and overseas listing. The groups are
// compiled a few to a source: each source has a fixed cost of its own.

#include "vexome/disclosure/major_insolvency.hpp"
#include "vexome/disclosure/major_overseas_listing.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_INSOLVENCY_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_OVERSEAS_LISTING_APIS(VEXO_DART_ROW_CODECS)
