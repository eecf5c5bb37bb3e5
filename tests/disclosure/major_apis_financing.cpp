/*
 * Supplies the table entries for capital changes and bond issues, which majorApis() joins with the
 * other parts.
 */
#include "disclosure/major_api_entries.hpp"
#include "vexome/disclosure/major_capital_change.hpp"
#include "vexome/disclosure/major_convertible_bonds.hpp"
#include "vexome/disclosure/major_warrant_bonds.hpp"

namespace vexo::testing {

using namespace DomesticDart;
using entries::api;

// The number is the row's field count, and the row tests hold both the hand-written row and the
// decoded one to it. Equal counts do not mean equal rows: the first two entries both have 19, yet
// their keys differ. A new member needs its key in the row and a higher count here.
std::vector<MajorApi> majorFinancingApis() {
    return {
        MAJOR_API(CapitalIncreaseDecisionRequest, "/api/piicDecsn.json", 19, capitalIncreaseDecision),
        MAJOR_API(FreeIssueOfNewStockDecisionRequest, "/api/fricDecsn.json", 19, freeIssueOfNewStockDecision),
        MAJOR_API(PaidOrFreeIssueOfNewStockDecisionRequest, "/api/pifricDecsn.json", 34, paidOrFreeIssueOfNewStockDecision),
        MAJOR_API(CapitalReductionDecisionRequest, "/api/crDecsn.json", 36, capitalReductionDecision),
        MAJOR_API(ConvertibleBondIssueDecisionRequest, "/api/cvbdIsDecsn.json", 46, convertibleBondIssueDecision),
        MAJOR_API(ExchangeableBondIssueDecisionRequest, "/api/exbdIsDecsn.json", 42, exchangeableBondIssueDecision),
        MAJOR_API(WarrantBondIssueDecisionRequest, "/api/bdwtIsDecsn.json", 49, warrantBondIssueDecision),
        MAJOR_API(ContingentConvertibleBondIssueDecisionRequest, "/api/wdCocobdIsDecsn.json", 34, contingentConvertibleBondIssueDecision),
    };
}

} // namespace vexo::testing
