/*
 * Supplies the table entries for stock exchange, partition and merger decisions, which majorApis()
 * joins with the other parts.
 */
#include "disclosure/major_api_entries.hpp"
#include "vexome/disclosure/major_stock_exchange.hpp"
#include "vexome/disclosure/major_partition.hpp"
#include "vexome/disclosure/major_partition_merger.hpp"
#include "vexome/disclosure/major_merger.hpp"

namespace vexo::testing {

using namespace DomesticDart;
using entries::api;

// The partition-merger row, with 90 fields, is the longest in the table; a key missing from its
// text shows up first as a count mismatch.
std::vector<MajorApi> majorRestructuringApis() {
    return {
        MAJOR_API(StockExchangeTransferDecisionRequest, "/api/stkExtrDecsn.json", 56, stockExchangeTransferDecision),
        MAJOR_API(CompanyPartitionDecisionRequest, "/api/cmpDvDecsn.json", 49, companyPartitionDecision),
        MAJOR_API(CompanyPartitionMergerDecisionRequest, "/api/cmpDvmgDecsn.json", 90, companyPartitionMergerDecision),
        MAJOR_API(CompanyMergerDecisionRequest, "/api/cmpMgDecsn.json", 69, companyMergerDecision),
    };
}

} // namespace vexo::testing
