/*
 * Models one query, the decision to merge companies, whose rows cover the terms, the companies
 * involved, the timetable and the board's vote in a single flat record. Key beginnings mark the
 * groups, so one C++ name group can draw on more than one key group. The request has the common
 * period shape, and the list at the end ties it to the result and the path. Some keys also appear
 * in the partition record, where they fill members with partition names.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Company mergers.

struct CompanyMergerDecisionResult {
    // One row describes two companies besides the reporting one's own terms. The other company's
    // name, business and relation come from mgptncmp_ keys, its recent-year figures from rbsnfdtl_
    // keys and its audit from eadtat_ keys. The new company's name, sales and listing come from
    // nmgcmp_ keys, but its balance figures come from ffdtl_ keys. For example, rbsnfdtl_tast is
    // the other company's total assets and ffdtl_tast the new company's, so the beginning of the
    // key decides whose figure it is.
    struct Item {
        // Timetable members use mgsc_ keys, and periods come as pairs ending in _bgd for the first
        // day and _edd for the last; both halves are separate strings, so nothing here checks
        // their order. The stock purchase request is split: its exercise period sits in the
        // timetable as mgsc_aprskh_expd_bgd and mgsc_aprskh_expd_edd, while its price, payment and
        // contract effect use aprskh_ keys without mgsc_. Amounts and ratios are text as well, so
        // they need converting before any arithmetic.
        VEXO_RECORD(Item, "DomesticDart.CompanyMergerDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, mergerMethod, "mg_mth"),
            (std::string, mergerForm, "mg_stn"),
            (std::string, mergerPurpose, "mg_pp"),
            (std::string, mergerRatio, "mg_rt"),
            (std::string, mergerRatio_Basis, "mg_rt_bs"),
            (std::string, externalEvalution_Ascertained, "exevl_atn"),
            (std::string, externalEvalution_BasisAndReason, "exevl_bs_rs"),
            (std::string, externalEvalution_InstitutionName, "exevl_intn"),
            (std::string, externalEvalution_Period, "exevl_pd"),
            (std::string, externalEvalution_Opinion, "exevl_op"),
            (std::string, merger_NewCommonStockQuantity, "mgnstk_ostk_cnt"),
            (std::string, merger_NewClassStockQuantity, "mgnstk_cstk_cnt"),
            (std::string, merger_OtherCompany_CompanyName, "mgptncmp_cmpnm"),
            (std::string, merger_OtherCompany_MajorBusiness, "mgptncmp_mbsn"),
            (std::string, merger_OtherCompany_RelationCompany, "mgptncmp_rl_cmpn"),
            (std::string, merger_OtherCompany_RecentYear_TotalAssets, "rbsnfdtl_tast"),
            (std::string, merger_OtherCompany_RecentYear_TotalDebt, "rbsnfdtl_tdbt"),
            (std::string, merger_OtherCompany_RecentYear_TotalEquity, "rbsnfdtl_teqt"),
            (std::string, merger_OtherCompany_RecentYear_Capital, "rbsnfdtl_cpt"),
            (std::string, merger_OtherCompany_RecentYear_Sales, "rbsnfdtl_sl"),
            (std::string, merger_OtherCompany_RecentYear_NetIncomeTotal, "rbsnfdtl_nic"),
            (std::string, merger_OtherCompany_ExternalAudit_InstitutionName, "eadtat_intn"),
            (std::string, merger_OtherCompany_ExternalAudit_AuditorOpinion, "eadtat_op"),
            (std::string, merger_NewCompany_CompanyName, "nmgcmp_cmpnm"),
            (std::string, merger_NewCompany_TotalAssets, "ffdtl_tast"),
            (std::string, merger_NewCompany_TotalDebt, "ffdtl_tdbt"),
            (std::string, merger_NewCompany_TotalEquity, "ffdtl_teqt"),
            (std::string, merger_NewCompany_Capital, "ffdtl_cpt"),
            (std::string, merger_NewCompany_Standard, "ffdtl_std"),
            (std::string, merger_NewCompany_RecentYearSales, "nmgcmp_nbsn_rsl"),
            (std::string, merger_NewCompany_MajorBusiness, "nmgcmp_mbsn"),
            (std::string, merger_NewCompany_ResumeListing, "nmgcmp_rlst_atn"),
            (std::string, merger_Schedule_ContractDate, "mgsc_mgctrd"),
            (std::string, merger_Schedule_StockholderStandardDate, "mgsc_shddstd"),
            (std::string, merger_Schedule_StockholderBookClosureTerm_StartDate, "mgsc_shclspd_bgd"),
            (std::string, merger_Schedule_StockholderBookClosureTerm_EndDate, "mgsc_shclspd_edd"),
            (std::string, merger_Schedule_ObjectionsAcceptance_StartDate, "mgsc_mgop_rcpd_bgd"),
            (std::string, merger_Schedule_ObjectionsAcceptance_EndDate, "mgsc_mgop_rcpd_edd"),
            (std::string, merger_Schedule_StockholderGeneralMeeting_ScheduleDate, "mgsc_gmtsck_prd"),
            (std::string, merger_Schedule_StockPurchaseRequest_Exercise_BeginDate, "mgsc_aprskh_expd_bgd"),
            (std::string, merger_Schedule_StockPurchaseRequest_Exercise_EndDate, "mgsc_aprskh_expd_edd"),
            (std::string, merger_Schedule_OldStockRight_SubmitStartDate, "mgsc_osprpd_bgd"),
            (std::string, merger_Schedule_OldStockRight_SubmitEndDate, "mgsc_osprpd_edd"),
            (std::string, merger_Schedule_TradingSuspension_ScheduleStartDate, "mgsc_trspprpd_bgd"),
            (std::string, merger_Schedule_TradingSuspension_ScheduleEndDate, "mgsc_trspprpd_edd"),
            (std::string, merger_Schedule_CreditorObjections_SubmitStartDate, "mgsc_cdobprpd_bgd"),
            (std::string, merger_Schedule_CreditorObjections_SubmitEndDate, "mgsc_cdobprpd_edd"),
            (std::string, merger_Schedule_Date, "mgsc_mgdt"),
            (std::string, merger_Schedule_EndReport_ShareholderMeetingDate, "mgsc_ergmd"),
            (std::string, merger_Schedule_RegistrationDate, "mgsc_mgrgsprd"),
            (std::string, merger_Schedule_NewStock_DistributionScheduleDate, "mgsc_nstkdlprd"),
            (std::string, merger_Schedule_NewStock_ListingScheduleDate, "mgsc_nstklstprd"),
            (std::string, backdoorListing_Ascertained, "bdlst_atn"),
            (std::string, otherCompany_BackdoorListing_RequirementsFulfilled, "otcpr_bdlst_sf_atn"),
            (std::string, stockPurchaseRequest_PurchasePlanningPrice, "aprskh_plnprc"),
            (std::string, stockPurchaseRequest_PaymentScheduleDate_Method, "aprskh_pym_plpd_mth"),
            (std::string, stockPurchaseRequest_ContractEffect, "aprskh_ctref"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"),
            (std::string, securitiesReport_SubmitTargeted, "rs_sm_atn"),
            (std::string, submitExemptionReason, "ex_sm_r"))
    };

    // Uses the outer struct's name, while the row type stays nested as
    // CompanyMergerDecisionResult::Item. If the struct is renamed, this argument, the record's
    // name string and the row in the API list must be changed with it; the string is the one the
    // compiler cannot check.
    VEXO_DART_LIST_RESULT(CompanyMergerDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
// Mergers have a path of their own: the partition path answers rows without the merger keys, so
// a merger result could never hold one.
#define VEXO_DART_MERGER_APIS(X)                                                                            \
    X(CompanyMergerDecisionRequest, CompanyMergerDecisionResult, DartPeriodRequest, "/api/cmpMgDecsn.json")

// The single row becomes one VEXO_DART_API call for the merger request. The list macro is still
// defined after this point, so that other code can pass a different macro through the same row and
// stay in step with the path and types. Its name must therefore differ from those of the lists in
// the sibling headers, which major_issues.hpp includes together.
VEXO_DART_MERGER_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
