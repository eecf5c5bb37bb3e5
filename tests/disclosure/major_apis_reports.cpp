/*
 * Supplies the table entries for insolvency reports and overseas listings, which majorApis() joins
 * with the other parts.
 */
#include "disclosure/major_api_entries.hpp"
#include "vexome/disclosure/major_insolvency.hpp"
#include "vexome/disclosure/major_overseas_listing.hpp"

namespace vexo::testing {

using namespace DomesticDart;
using entries::api;

// MAJOR_API also turns the request type's name into the text that majorApi() searches for, so
// renaming a type changes its lookup name. Five entries have 9 fields, the four common head fields
// and five of their own, so the count alone would not reveal a swapped row constant.
std::vector<MajorApi> majorReportApis() {
    return {
        MAJOR_API(BankruptcyRequest, "/api/dfOcr.json", 9, bankruptcy),
        MAJOR_API(BusinessSuspensionRequest, "/api/bsnSp.json", 19, businessSuspension),
        MAJOR_API(RehabilitationProcessBeginReqeust, "/api/ctrcvsBgrq.json", 9, rehabilitationProcessBegin),
        MAJOR_API(DissolutionReasonRequest, "/api/dsRsOcr.json", 9, dissolutionReason),
        MAJOR_API(BondBankManagementProcedureStartRequest, "/api/bnkMngtPcbg.json", 9, bondBankManagementProcedureStart),
        MAJOR_API(LawsuitLodgeRequest, "/api/lwstLg.json", 11, lawsuitLodge),
        MAJOR_API(BondBankManagementProcedureStopRequest, "/api/bnkMngtPcsp.json", 9, bondBankManagementProcedureStop),
        MAJOR_API(OverseaListingDecisionRequest, "/api/ovLstDecsn.json", 20, overseaListingDecision),
        MAJOR_API(OverseaDelistingDecisionRequest, "/api/ovDlstDecsn.json", 14, overseaDelistingDecision),
        MAJOR_API(OverseaListingRequest, "/api/ovLst.json", 10, overseaListing),
        MAJOR_API(OverseaDelistingRequest, "/api/ovDlst.json", 10, overseaDelisting),
    };
}

} // namespace vexo::testing
