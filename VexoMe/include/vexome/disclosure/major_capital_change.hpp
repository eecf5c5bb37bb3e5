/*
 * Declares four DART calls about changes in a company's share capital: paid increases, free
 * issues, the two combined, and reductions. Each request asks for one company over one period, and
 * its answer is decoded into Item rows. The combined report has the facts of the first two under
 * prefixed keys, so a key changed in one of those may need the same change there. The reduction
 * has its own vocabulary and shares little beyond the head and the board decision. The closing
 * table creates the requests and fixes which result each path decodes into.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Capital increases (paid, free, both at once) and capital reductions.

struct CapitalIncreaseDecisionResult {
    struct Item {
        // The money raised is split by purpose over six fdpp_ keys, each kept as its own text; no
        // total is read or calculated. To get one, a caller parses and adds them, for instance 300
        // for facilities and 200 for operations making 500. This row has no board decision date or
        // attendance, unlike the free issue.
        VEXO_RECORD(Item, "DomesticDart.CapitalIncreaseDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, newCommonStockQuantity, "nstk_ostk_cnt"),
            (std::string, newEtcStockQuantity, "nstk_estk_cnt"),
            (std::string, stockFacePrice, "fv_ps"),
            (std::string, beforeIncrease_IssuedTotalCommonStock, "bfic_tisstk_ostk"),
            (std::string, beforeIncrease_IssuedTotalEtcStock, "bfic_tisstk_estk"),
            (std::string, financingReason_FacilityFund, "fdpp_fclt"),
            (std::string, financingReason_BusinessFund, "fdpp_bsninh"),
            (std::string, financingReason_OperationFund, "fdpp_op"),
            (std::string, financingReason_DebtRedemptionFund, "fdpp_dtrp"),
            (std::string, financingReason_AnotherCorporationAcquisitionFund, "fdpp_ocsa"),
            (std::string, financingReason_EtcFund, "fdpp_etc"),
            (std::string, increaseMethod, "ic_mthn"),
            (std::string, shortSellingRelated, "ssl_at"),
            (std::string, shortSellingStartDate, "ssl_bgd"),
            (std::string, shortSellingEndDate, "ssl_edd"))
    };

    VEXO_DART_LIST_RESULT(CapitalIncreaseDecisionResult)
};

// A free issue brings in no money, so there are no financing purposes or increase method here. In
// their place come the assignment date, the new shares per held share and the board decision. The
// stock counts and face price use the same keys as in the paid increase.
struct FreeIssueOfNewStockDecisionResult {
    struct Item {
        // The assignment is a rate per held share, given separately for common and other stock.
        // With 1,000 common shares before the issue and a rate of 0.5, about 500 new common shares
        // would be expected, but nothing here compares that with nstk_ostk_cnt. Rates may hold
        // decimals, so parse them as such and not as whole numbers.
        VEXO_RECORD(Item, "DomesticDart.FreeIssueOfNewStockDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, newCommonStockQuantity, "nstk_ostk_cnt"),
            (std::string, newEtcStockQuantity, "nstk_estk_cnt"),
            (std::string, stockFacePrice, "fv_ps"),
            (std::string, beforeIncrease_IssuedTotalCommonStock, "bfic_tisstk_ostk"),
            (std::string, beforeIncrease_IssuedTotalEtcStock, "bfic_tisstk_estk"),
            (std::string, newStock_AssignDate, "nstk_asstd"),
            (std::string, newStock_AssignCount_PerCommonStock, "nstk_ascnt_ps_ostk"),
            (std::string, newStock_AssignCount_PerEtcStock, "nstk_ascnt_ps_estk"),
            (std::string, newStock_DividendPayoutDate, "nstk_dividrk"),
            (std::string, newStock_DistributionScheduleDate, "nstk_dlprd"),
            (std::string, newStock_ListingScheduleDate, "nstk_lstprd"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"))
    };

    VEXO_DART_LIST_RESULT(FreeIssueOfNewStockDecisionResult)
};

// Used when one report announces a paid and a free issue together. Both halves sit in one flat
// JSON object, so they need distinct keys: the new common stock count, nstk_ostk_cnt in the single
// reports, appears here as piic_nstk_ostk_cnt and fric_nstk_ostk_cnt.
struct PaidOrFreeIssueOfNewStockDecisionResult {
    struct Item {
        // Removing the piic_ or fric_ prefix gives the key used in the matching single report,
        // which is a quick way to check an entry. The short selling keys have no prefix because
        // they are given once for the whole report. The board decision and attendance are read
        // only under fric_, so they are members of the free half alone.
        VEXO_RECORD(Item, "DomesticDart.PaidOrFreeIssueOfNewStockDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, paidNewStock_CommonStockQuantity, "piic_nstk_ostk_cnt"),
            (std::string, paidNewStock_EtcStockQuantity, "piic_nstk_estk_cnt"),
            (std::string, paidNewStock_StockFacePrice, "piic_fv_ps"),
            (std::string, paidNewStock_BeforeIncrease_IssuedTotalCommonStock, "piic_bfic_tisstk_ostk"),
            (std::string, paidNewStock_BeforeIncrease_IssuedTotalEtcStock, "piic_bfic_tisstk_estk"),
            (std::string, paidNewStock_FinancingReason_FacilityFund, "piic_fdpp_fclt"),
            (std::string, paidNewStock_FinancingReason_BusinessFund, "piic_fdpp_bsninh"),
            (std::string, paidNewStock_FinancingReason_OperationFund, "piic_fdpp_op"),
            (std::string, paidNewStock_FinancingReason_DebtRedemptionFund, "piic_fdpp_dtrp"),
            (std::string, paidNewStock_FinancingReason_AnotherCorporationAcquisitionFund, "piic_fdpp_ocsa"),
            (std::string, paidNewStock_FinancingReason_EtcFund, "piic_fdpp_etc"),
            (std::string, paidNewStock_IncreaseMethod, "piic_ic_mthn"),
            (std::string, freeNewStock_CommonStockQuantity, "fric_nstk_ostk_cnt"),
            (std::string, freeNewStock_EtcStockQuantity, "fric_nstk_estk_cnt"),
            (std::string, freeNewStock_StockFacePrice, "fric_fv_ps"),
            (std::string, freeNewStock_BeforeIncrease_IssuedTotalCommonStock, "fric_bfic_tisstk_ostk"),
            (std::string, freeNewStock_BeforeIncrease_IssuedTotalEtcStock, "fric_bfic_tisstk_estk"),
            (std::string, freeNewStock_AssignDate, "fric_nstk_asstd"),
            (std::string, freeNewStock_AssignCount_PerCommonStock, "fric_nstk_ascnt_ps_ostk"),
            (std::string, freeNewStock_AssignCount_PerEtcStock, "fric_nstk_ascnt_ps_estk"),
            (std::string, freeNewStock_DividendPayoutDate, "fric_nstk_dividrk"),
            (std::string, freeNewStock_DistributionScheduleDate, "fric_nstk_dlprd"),
            (std::string, freeNewStock_ListingScheduleDate, "fric_nstk_lstprd"),
            (std::string, freeNewStock_DirectorateDecisionDate, "fric_bddd"),
            (std::string, freeNewStock_OutsideDirectorsAttended, "fric_od_a_at_t"),
            (std::string, freeNewStock_OutsideDirectorsAbsent, "fric_od_a_at_b"),
            (std::string, freeNewStock_AuditorAttended, "fric_adt_a_atn"),
            (std::string, shortSellingRelated, "ssl_at"),
            (std::string, shortSellingStartDate, "ssl_bgd"),
            (std::string, shortSellingEndDate, "ssl_edd"))
    };

    // The row type comes from the Item nested in this struct, not from the Items of the two single
    // reports, even though their contents overlap.
    VEXO_DART_LIST_RESULT(PaidOrFreeIssueOfNewStockDecisionResult)
};

// Capital and share counts come in before and after pairs, read from bfcr_ and atcr_ keys. They
// are stored side by side without a check that they agree with the reported ratio.
struct CapitalReductionDecisionResult {
    struct Item {
        // The old stock submission and the trading suspension each appear both as one period text
        // and as separate start and end dates: crsc_trspprpd beside crsc_trspprpd_bgd and
        // crsc_trspprpd_edd. Neither form is derived from the other, so use the separate dates for
        // calculations. The transfer suspension has only the period text, and creditor objections
        // only the two dates. The shareholder meeting date is read from crsc_gmtsck_prd here, not
        // from the gmtsck_prd key of the asset and business transfer rows.
        VEXO_RECORD(Item, "DomesticDart.CapitalReductionDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, capitalReduction_IssuedTotalCommonStock, "crstk_ostk_cnt"),
            (std::string, capitalReduction_IssuedTotalEtcStock, "crstk_estk_cnt"),
            (std::string, stockFacePrice, "fv_ps"),
            (std::string, beforeDecrease_Capital, "bfcr_cpt"),
            (std::string, afterDecrease_Capital, "atcr_cpt"),
            (std::string, beforeDecrease_IssuedTotalCommonStock, "bfcr_tisstk_ostk"),
            (std::string, afterDecrease_IssuedTotalCommonStock, "atcr_tisstk_ostk"),
            (std::string, beforeDecrease_IssuedTotalEtcStock, "bfcr_tisstk_estk"),
            (std::string, afterDecrease_IssuedTotalEtcStock, "atcr_tisstk_estk"),
            (std::string, captialReduction_CommonStockRatio, "cr_rt_ostk"),
            (std::string, capitalReduction_EtcStockRatio, "cr_rt_estk"),
            (std::string, capitalReduction_AssignDate, "cr_std"),
            (std::string, capitalReduction_Method, "cr_mth"),
            (std::string, capitalReduction_Reason, "cr_rs"),
            (std::string, stockholderGeneralMeeting_ScheduleDate, "crsc_gmtsck_prd"),
            (std::string, stockholderTransfer_SuspensionPeriod, "crsc_trnmsppd"),
            (std::string, oldStockRight_SubmitPeriod, "crsc_osprpd"),
            (std::string, tradingSuspension_SchedulePeriod, "crsc_trspprpd"),
            (std::string, oldStockRight_SubmitStartDate, "crsc_osprpd_bgd"),
            (std::string, oldStockRight_SubmitEndDate, "crsc_osprpd_edd"),
            (std::string, tradingSuspension_ScheduleStartDate, "crsc_trspprpd_bgd"),
            (std::string, tradingSuspension_ScheduleEndDate, "crsc_trspprpd_edd"),
            (std::string, newStock_DistributionScheduleDate, "crsc_nstkdlprd"),
            (std::string, newStock_ListingScheduleDate, "crsc_nstklstprd"),
            (std::string, creditorObjections_SubmitStartDate, "cdobprpd_bgd"),
            (std::string, creditorObjections_SubmitEndDate, "cdobprpd_edd"),
            (std::string, newStock_DistributionPlace, "ospr_nstkdl_pl"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"))
    };

    VEXO_DART_LIST_RESULT(CapitalReductionDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_CAPITAL_CHANGE_APIS(X)                                                 \
    X(CapitalIncreaseDecisionRequest, CapitalIncreaseDecisionResult,                     \
      DartPeriodRequest, "/api/piicDecsn.json")                                          \
    X(FreeIssueOfNewStockDecisionRequest, FreeIssueOfNewStockDecisionResult,             \
      DartPeriodRequest, "/api/fricDecsn.json")                                          \
    X(PaidOrFreeIssueOfNewStockDecisionRequest, PaidOrFreeIssueOfNewStockDecisionResult, \
      DartPeriodRequest, "/api/pifricDecsn.json")                                        \
    X(CapitalReductionDecisionRequest, CapitalReductionDecisionResult,                   \
      DartPeriodRequest, "/api/crDecsn.json")

// Creates the four request types, all with the period shape. The paths piicDecsn, fricDecsn and
// pifricDecsn look alike but their answers are not interchangeable: a combined answer decoded as a
// paid increase would lack the required nstk_ostk_cnt, since it sends piic_nstk_ostk_cnt instead.
VEXO_DART_CAPITAL_CHANGE_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
