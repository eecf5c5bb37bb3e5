/*
 * Describes the rows for four decisions about a company's own shares: buying them, disposing of
 * them, signing a trust contract to buy them, and cancelling such a contract. Each decision has
 * its own result, request and path, and the four share DartPeriodRequest. The eight fields on
 * shares already held, keyed aq_wtn_div_ and eaq_, are repeated in all four rows instead of coming
 * from a common type, so a change to that group has to be made four times. The list at the end
 * pairs requests with results and paths.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Treasury stock: acquisition ("Gain") and disposal, and the trust contracts for acquiring it.

struct TreasuryStockGainDecisionResult {
    // Quantities, prices and limits come in pairs, the _ostk key for common stock and the _estk
    // key for other stock. No total is given, so a caller who wants one must convert both texts
    // and add them.
    struct Item {
        // The decision date is keyed aq_dd in this record, not bddd as in the two trust contract
        // records, so code shared between them cannot look it up by a single key. Holdings are
        // split twice, by how the shares were acquired and by stock type, and each amount has a
        // ratio beside it: aq_wtn_div_ostk is the amount of common stock gained within dividend
        // limits and aq_wtn_div_ostk_rt its ratio.
        VEXO_RECORD(Item, "DomesticDart.TreasuryStockGainDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, gainPlanningQuantity_CommonStock, "aqpln_stk_ostk"),
            (std::string, gainPlanningQuantity_EtcStock, "aqpln_stk_estk"),
            (std::string, gainPlanningPrice_CommonStock, "aqpln_prc_ostk"),
            (std::string, gainPlanningPrice_EtcStock, "aqpln_prc_estk"),
            (std::string, gainExpectationPeroid_StartDate, "aqexpd_bgd"),
            (std::string, gainExpectationPeroid_EndDate, "aqexpd_edd"),
            (std::string, holdExpectationPeroid_StartDate, "hdexpd_bgd"),
            (std::string, holdExpectationPeriod_EndDate, "hdexpd_edd"),
            (std::string, gainPurpose, "aq_pp"),
            (std::string, gainMethod, "aq_mth"),
            (std::string, consignedInvestmentBroker, "cs_iv_bk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStock, "aq_wtn_div_ostk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStockRatio, "aq_wtn_div_ostk_rt"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStock, "aq_wtn_div_estk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStockRatio, "aq_wtn_div_estk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStock, "eaq_ostk"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStockRatio, "eaq_ostk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStock, "eaq_estk"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStockRatio, "eaq_estk_rt"),
            (std::string, gainDecisionDate, "aq_dd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, day1PurchaseOrderLimit_CommonStock, "d1_prodlm_ostk"),
            (std::string, day1PurchaseOrderLimit_EtcStock, "d1_prodlm_estk"))
    };

    // Belongs to the purchase result. Three more results follow in this header, and the argument
    // must match the struct around it in each.
    VEXO_DART_LIST_RESULT(TreasuryStockGainDecisionResult)
};

// Mirrors the purchase decision but is not interchangeable with it: planned quantities are keyed
// dppln_stk_ here and aqpln_stk_ there.
struct TreasuryStockDisposalDecisionResult {
    // Differs from the purchase row in how it reports the method. A purchase has one text field,
    // aq_mth, while a disposal has four, one per sales channel, so a caller has to look at all
    // four to learn how the shares will be sold.
    struct Item {
        // Two price pairs have keys that are easy to confuse: dpstk_prc_ostk fills
        // disposalTargetPrice_CommonStock, and dppln_prc_ostk fills
        // disposalPlanningPrice_CommonStock. The decision date is dp_dd, and the one-day limits
        // use d1_slodlm_ where the purchase record uses d1_prodlm_.
        VEXO_RECORD(Item, "DomesticDart.TreasuryStockDisposalDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, disposalPlanningQuantity_CommonStock, "dppln_stk_ostk"),
            (std::string, disposalPlanningQuantity_EtcStock, "dppln_stk_estk"),
            (std::string, disposalTargetPrice_CommonStock, "dpstk_prc_ostk"),
            (std::string, disposalTargetPrice_EtcStock, "dpstk_prc_estk"),
            (std::string, disposalPlanningPrice_CommonStock, "dppln_prc_ostk"),
            (std::string, disposalPlanningPrice_EtcStock, "dppln_prc_estk"),
            (std::string, disposalPlanningPeriod_StartDate, "dpprpd_bgd"),
            (std::string, disposalPlanningPeroid_EndDate, "dpprpd_edd"),
            (std::string, disposalPurpose, "dp_pp"),
            (std::string, disposalMethod_SellThroughMarket, "dp_m_mkt"),
            (std::string, disposalMethod_OffHoursBlockTrading, "dp_m_ovtm"),
            (std::string, disposalMethod_OverTheCounter, "dp_m_otc"),
            (std::string, disposalMethod_Etc, "dp_m_etc"),
            (std::string, consignedInvestmentBroker, "cs_iv_bk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStock, "aq_wtn_div_ostk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStockRatio, "aq_wtn_div_ostk_rt"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStock, "aq_wtn_div_estk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStockRatio, "aq_wtn_div_estk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStock, "eaq_ostk"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStockRatio, "eaq_ostk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStock, "eaq_estk"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStockRatio, "eaq_estk_rt"),
            (std::string, disposalDecisionDate, "dp_dd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, day1SalesOrderLimit_CommonStock, "d1_slodlm_ostk"),
            (std::string, day1SalesOrderLimit_EtcStock, "d1_slodlm_estk"))
    };

    // Closes the disposal result after its Item, in the same order as the other results here.
    VEXO_DART_LIST_RESULT(TreasuryStockDisposalDecisionResult)
};

// Covers buying through a trust contract. It holds a contract price and period in place of the
// planned share quantities found in a direct purchase decision.
struct TreasuryStockGainTrustContractSignDecisionResult {
    // The contract has one price for the whole, with no split into common and other stock. That
    // split appears only in the fields on shares already held.
    struct Item {
        // The broker field cs_iv_bk is the last entry here, so it carries the closing parenthesis
        // of the macro call. A field added after it must take that parenthesis over, and cs_iv_bk
        // then needs a comma. The board date is bddd in this record.
        VEXO_RECORD(Item, "DomesticDart.TreasuryStockGainTrustContractSignDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, contractPrice, "ctr_prc"),
            (std::string, contractPeriod_StartDate, "ctr_pd_bgd"),
            (std::string, contractPeriod_EndDate, "ctr_pd_edd"),
            (std::string, contractPurpose, "ctr_pp"),
            (std::string, contractConclusionInstitution, "ctr_cns_int"),
            (std::string, contractConclusionScheduleDate, "ctr_cns_prd"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStock, "aq_wtn_div_ostk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStockRatio, "aq_wtn_div_ostk_rt"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStock, "aq_wtn_div_estk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStockRatio, "aq_wtn_div_estk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStock, "eaq_ostk"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStockRatio, "eaq_ostk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStock, "eaq_estk"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStockRatio, "eaq_estk_rt"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, consignedInvestmentBroker, "cs_iv_bk"))
    };

    // Takes the signing result's name. The cancellation result differs from it by one word, so
    // check which one is meant when editing either.
    VEXO_DART_LIST_RESULT(TreasuryStockGainTrustContractSignDecisionResult)
};

// Reports the end of a trust contract. It has no field that refers back to a signing row, so
// matching the two is left to the caller.
struct TreasuryStockGainTrustContractCancelDecisionResult {
    // The contract price appears twice, before cancellation under ctr_prc_bfcc and after it under
    // ctr_prc_atcc. The change between them is not supplied, so a caller must convert both and
    // subtract.
    struct Item {
        // Unlike the signing record, this one has no cs_iv_bk entry. The institution is keyed
        // cc_int here and ctr_cns_int there, and the planned date cc_prd here and ctr_cns_prd
        // there.
        VEXO_RECORD(Item, "DomesticDart.TreasuryStockGainTrustContractCancelDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, contractPrice_BeforeCancel, "ctr_prc_bfcc"),
            (std::string, contractPrice_AfterCancel, "ctr_prc_atcc"),
            (std::string, contractPeriod_BeforeCancel_StartDate, "ctr_pd_bfcc_bgd"),
            (std::string, contractPeroid_AfterCancel_EndDate, "ctr_pd_bfcc_edd"), // "bfcc", as the service keys it
            (std::string, cancelPurpose, "cc_pp"),
            (std::string, cancelInstitution, "cc_int"),
            (std::string, cancelScheduleDate, "cc_prd"),
            (std::string, trustProperty_ReturnMethod_AfterCancel, "tp_rm_atcc"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStock, "aq_wtn_div_ostk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_CommonStockRatio, "aq_wtn_div_ostk_rt"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStock, "aq_wtn_div_estk"),
            (std::string, treasuryStockOwnStatus_GainWithinDividend_EtcStockRatio, "aq_wtn_div_estk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStock, "eaq_ostk"),
            (std::string, treasuryStockOwnStatus_EtcGain_CommonStockRatio, "eaq_ostk_rt"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStock, "eaq_estk"),
            (std::string, treasuryStockOwnStatus_EtcGain_EtcStockRatio, "eaq_estk_rt"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"))
    };

    // Last of the four list results, and it has to come before the expansion below, whose final
    // row names this struct.
    VEXO_DART_LIST_RESULT(TreasuryStockGainTrustContractCancelDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_TREASURY_STOCK_APIS(X)                                                                       \
    X(TreasuryStockGainDecisionRequest, TreasuryStockGainDecisionResult,                                       \
      DartPeriodRequest, "/api/tsstkAqDecsn.json")                                                             \
    X(TreasuryStockDisposalDecisionRequest, TreasuryStockDisposalDecisionResult,                               \
      DartPeriodRequest, "/api/tsstkDpDecsn.json")                                                             \
    X(TreasuryStockGainTrustContractSignDecisionRequest, TreasuryStockGainTrustContractSignDecisionResult,     \
      DartPeriodRequest, "/api/tsstkAqTrctrCnsDecsn.json")                                                     \
    X(TreasuryStockGainTrustContractCancelDecisionRequest, TreasuryStockGainTrustContractCancelDecisionResult, \
      DartPeriodRequest, "/api/tsstkAqTrctrCcDecsn.json")

// Expands four rows, so VEXO_DART_API runs once per decision. The two trust contract paths differ
// only in Cns for signing and Cc for cancelling, and the compiler cannot tell if they are
// exchanged. When adding a decision, define its result first, then add one row, and the code that
// reuses this list for the codecs picks it up as well.
VEXO_DART_TREASURY_STOCK_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
