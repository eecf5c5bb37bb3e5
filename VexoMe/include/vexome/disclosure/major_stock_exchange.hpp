/*
 * Describes the row returned by /api/stkExtrDecsn.json for a decision on a stock exchange or
 * transfer with a target company, and links it to its request. One Item carries the target's
 * details, the exchange ratio, the external evaluation, the schedule and the board's attendance,
 * so a caller reads a whole decision from a single row. The result wraps that Item, and the API
 * row at the end connects it to DartPeriodRequest and the path.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Stock exchanges and transfers with a target company.

struct StockExchangeTransferDecisionResult {
    // One row type serves both exchanges and transfers. The extr_sen and extr_stn fields carry the
    // service's own text about the kind of deal, and no enum is defined for them, so code that
    // branches on them compares strings.
    struct Item {
        // Keys are only meaningful within their own record. The key rbsnfdtl_tast fills the target
        // company's total assets here, while in the partition merger record it fills those of the
        // other merging company. Schedule entries use the extrsc_ prefix, with _bgd and _edd
        // marking the start and end of a period. Trading suspension has three separate fields:
        // extrsc_trspprpd for the period as text, plus extrsc_trspprpd_bgd and extrsc_trspprpd_edd
        // for its two ends. Nothing here derives one from the others, so a reader should not
        // assume that all three are filled.
        VEXO_RECORD(Item, "DomesticDart.StockExchangeTransferDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, exchangeTransfer_Seperation, "extr_sen"),
            (std::string, exchangeTransfer_Form, "extr_stn"),
            (std::string, exchangeTransfer_TargetCompany_Name, "extr_tgcmp_cmpnm"),
            (std::string, exchangeTransfer_TargetCompnay_Representative, "extr_tgcmp_rp"),
            (std::string, exchangeTransfer_TargetCompnay_MajorBusiness, "extr_tgcmp_mbsn"),
            (std::string, exchangeTransfer_TargetCompnay_RelationCompany, "extr_tgcmp_rl_cmpn"),
            (std::string, exchangeTransfer_TargetCompnay_IssuedTotalCommonStock, "extr_tgcmp_tisstk_ostk"),
            (std::string, exchangeTransfer_TargetCompnay_IssuedTotalClassStock, "extr_tgcmp_tisstk_cstk"),
            (std::string, exchangeTransfer_TargetCompnay_RecentYear_TotalAssets, "rbsnfdtl_tast"),
            (std::string, exchangeTransfer_TargetCompnay_RecentYear_TotalDebt, "rbsnfdtl_tdbt"),
            (std::string, exchangeTransfer_TargetCompnay_RecentYear_TotalEquity, "rbsnfdtl_teqt"),
            (std::string, exchangeTransfer_TargetCompnay_RecentYear_Capital, "rbsnfdtl_cpt"),
            (std::string, exchangeTransfer_Ratio, "extr_rt"),
            (std::string, exchangeTransfer_Ratio_Basis, "extr_rt_bs"),
            (std::string, externalEvalution_Ascertained, "exevl_atn"),
            (std::string, externalEvalution_BasisAndReason, "exevl_bs_rs"),
            (std::string, externalEvalution_InstitutionName, "exevl_intn"),
            (std::string, externalEvalution_Period, "exevl_pd"),
            (std::string, externalEvalution_Opinion, "exevl_op"),
            (std::string, exchangeTransfer_Purpose, "extr_pp"),
            (std::string, exchangeTransfer_Schedule_ContractDate, "extrsc_extrctrd"),
            (std::string, exchangeTransfer_Schedule_StockholderStandardDate, "extrsc_shddstd"),
            (std::string, exchangeTransfer_Schedule_StockholderBookClosureTerm_StartDate, "extrsc_shclspd_bgd"),
            (std::string, exchangeTransfer_Schedule_StockholderBookClosureTerm_EndDate, "extrsc_shclspd_edd"),
            (std::string, exchangeTransfer_Schedule_ObjectionsAcceptance_StartDate, "extrsc_extrop_rcpd_bgd"),
            (std::string, exchangeTransfer_Schedule_ObjectionsAcceptance_EndDate, "extrsc_extrop_rcpd_edd"),
            (std::string, exchangeTransfer_Schedule_StockholderGeneralMeeting_ScheduleDate, "extrsc_gmtsck_prd"),
            (std::string, exchangeTransfer_Schedule_StockPurchaseRequest_Exercise_BeginDate, "extrsc_aprskh_expd_bgd"),
            (std::string, exchangeTransfer_Schedule_StockPurchaseRequest_Exercise_EndDate, "extrsc_aprskh_expd_edd"),
            (std::string, exchangeTransfer_Schedule_OldStockRight_SubmitStartDate, "extrsc_osprpd_bgd"),
            (std::string, exchangeTransfer_Schedule_OldStockRight_SubmitEndDate, "extrsc_osprpd_edd"),
            (std::string, exchangeTransfer_Schedule_TradingSuspension_SchedulePeriod, "extrsc_trspprpd"),
            (std::string, exchangeTransfer_Schedule_TradingSuspension_ScheduleStartDate, "extrsc_trspprpd_bgd"),
            (std::string, exchangeTransfer_Schedule_TradingSuspension_ScheduleEndDate, "extrsc_trspprpd_edd"),
            (std::string, exchangeTransfer_ScheduleDate, "extrsc_extrdt"),
            (std::string, exchangeTransfer_Schedule_NewStock_DistributionScheduleDate, "extrsc_nstkdlprd"),
            (std::string, exchangeTransfer_Schedule_NewStock_ListingScheduleDate, "extrsc_nstklstprd"),
            (std::string, afterExchangeTransfer_ParentCompanyName, "atextr_cpcmpnm"),
            (std::string, stockPurchaseRequest_PurchasePlanningPrice, "aprskh_plnprc"),
            (std::string, stockPurchaseRequest_PaymentScheduleDate_Method, "aprskh_pym_plpd_mth"),
            (std::string, stockPurchaseRequest_Limit, "aprskh_lmt"),
            (std::string, stockPurchaseRequest_ContractEffect, "aprskh_ctref"),
            (std::string, backdoorListing_Ascertained, "bdlst_atn"),
            (std::string, otherCompany_BackdoorListing_RequirementsFulfilled, "otcpr_bdlst_sf_atn"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"),
            (std::string, securitiesReport_SubmitTargeted, "rs_sm_atn"),
            (std::string, submitExemptionReason, "ex_sm_r"))
    };

    // Goes in the outer struct because it describes the reply as a whole, while Item covers a
    // single row. Moving it above Item would expand it before that type is declared.
    VEXO_DART_LIST_RESULT(StockExchangeTransferDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_STOCK_EXCHANGE_APIS(X)                                          \
    X(StockExchangeTransferDecisionRequest, StockExchangeTransferDecisionResult,  \
      DartPeriodRequest, "/api/stkExtrDecsn.json")

// Only one row is expanded here, but the list form lets another call be added without touching
// this line. A new row needs its own result struct defined above this point, and a trailing
// backslash on every line of the definition except the last.
VEXO_DART_STOCK_EXCHANGE_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
