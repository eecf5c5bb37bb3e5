/*
 * Describes two answers of Korea's DART disclosure service as C++ records, one for bonds with
 * warrants and one for contingent-convertible bonds, and ties each to its request type and URL
 * path. Each result wraps an Item row, whose entries pair a C++ member with a JSON key, and a list
 * macro then completes the result around that row. The table near the end names both APIs, and
 * applying VEXO_DART_API to it produces the declarations for each. The record macros, DartRowHead
 * and DartPeriodRequest arrive through major_issue.hpp, so that include has to stay.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Issue decisions of bonds with warrants and of contingent-convertible bonds.

struct WarrantBondIssueDecisionResult {
    // Amounts, rates, ratios, dates and yes-or-no answers are std::string alike, so a caller has
    // to convert a value before ordering or adding it. Compared as text, "9" sorts after "10".
    struct Item {
        // An entry gives the type, the member name and the JSON key; the key has to keep the
        // service's spelling, while the member name is free to differ. head carries the word flat
        // where the others carry a key, so its fields are expected beside the row's own and not
        // under a key named head. Some keys look alike: ex_rt and ex_prc concern exercising the
        // warrant but ex_sm_r is the reason for an exemption, and bd_intr_ex is the surface rate
        // while bd_intr_sf is the maturity rate.
        VEXO_RECORD(Item, "DomesticDart.WarrantBondIssueDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, bondTimes, "bd_tm"),
            (std::string, bondKind, "bd_knd"),
            (std::string, bond_TotalFacePriceAmount, "bd_fta"),
            (std::string, accordingArticle_RemainIssueLimit, "atcsc_rmislmt"),
            (std::string, overseasIssue_TotalFacePriceAmount, "ovis_fta"),
            (std::string, overseasIssue_TotalFacePriceAmountByCurrency, "ovis_fta_crn"),
            (std::string, overseasIssue_BasicExchangeRate, "ovis_ster"),
            (std::string, overseasIssue_IssueArea, "ovis_isar"),
            (std::string, overseasIssue_MarketName, "ovis_mktnm"),
            (std::string, financingReason_FacilityFund, "fdpp_fclt"),
            (std::string, financingReason_BusinessFund, "fdpp_bsninh"),
            (std::string, financingReason_OperationFund, "fdpp_op"),
            (std::string, financingReason_DebtRedemptionFund, "fdpp_dtrp"),
            (std::string, financingReason_AnotherCorporationAcquisitionFund, "fdpp_ocsa"),
            (std::string, financingReason_EtcFund, "fdpp_etc"),
            (std::string, bondSurfaceInterestRate, "bd_intr_ex"),
            (std::string, bondMaturityInterestRate, "bd_intr_sf"),
            (std::string, bondExpirationDate, "bd_mtd"),
            (std::string, bondIssueMethod, "bdis_mthn"),
            (std::string, exerciseRatio, "ex_rt"),
            (std::string, exercisePrice, "ex_prc"),
            (std::string, exercisePriceDecisionMethod, "ex_prc_dmth"),
            (std::string, bondAndWarrantDivided, "bdwt_div_atn"),
            (std::string, newStockPaymentMethod, "nstk_pym_mth"),
            (std::string, exercise_IssueStockKind, "nstk_isstk_knd"),
            (std::string, exercise_IssueStockQuantity, "nstk_isstk_cnt"),
            (std::string, exercise_IssueStockRatio_VersusTotalIssueStock, "nstk_isstk_tisstk_vs"),
            (std::string, exercise_RequestPeriod_StartDate, "expd_bgd"),
            (std::string, exercise_RequestPeriod_EndDate, "expd_edd"),
            (std::string, exercise_ConvertiblePriceAdjust_LowestAdjustPrice, "act_mktprcfl_cvprc_lwtrsprc"),
            (std::string, exercise_ConvertiblePriceAdjust_LowestAdjustPriceReason, "act_mktprcfl_cvprc_lwtrsprc_bs"),
            (std::string, exercise_ConvertiblePriceAdjust_RemainIssueLimit, "rmislmt_lt70p"),
            (std::string, aboutMerger, "abmg"),
            (std::string, subscriptionDate, "sbd"),
            (std::string, paymentDate, "pymd"),
            (std::string, representativeManagementCompany, "rpmcmp"),
            (std::string, grantInstitution, "grint"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, securitiesReport_SubmitTargeted, "rs_sm_atn"),
            (std::string, submitExemptionReason, "ex_sm_r"),
            (std::string, thisYearBond_OverseasIssue_StockLending, "ovis_ltdtl"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"))
    };

    // Comes after Item so that the row type is already declared when the list members are
    // generated. The argument repeats the enclosing struct's name and has to change together with
    // it.
    VEXO_DART_LIST_RESULT(WarrantBondIssueDecisionResult)
};

// The row is the warrant-bond row without its issue method, article limit, exercise, new-stock,
// price-adjustment and merger fields, plus debtReschedulingScope, which the warrant row lacks. The
// shared fields are written out twice, so a change to one of their keys has to be made in both
// structs.
struct ContingentConvertibleBondIssueDecisionResult {
    struct Item {
        // A field found in both rows has the same member name and key here as above, which lets
        // generic code read, say, bond_TotalFacePriceAmount from either Item. The two record names
        // differ in their middle part, which keeps the two Item types apart by name.
        VEXO_RECORD(Item, "DomesticDart.ContingentConvertibleBondIssueDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, bondTimes, "bd_tm"),
            (std::string, bondKind, "bd_knd"),
            (std::string, bond_TotalFacePriceAmount, "bd_fta"),
            (std::string, overseasIssue_TotalFacePriceAmount, "ovis_fta"),
            (std::string, overseasIssue_TotalFacePriceAmountByCurrency, "ovis_fta_crn"),
            (std::string, overseasIssue_BasicExchangeRate, "ovis_ster"),
            (std::string, overseasIssue_IssueArea, "ovis_isar"),
            (std::string, overseasIssue_MarketName, "ovis_mktnm"),
            (std::string, financingReason_FacilityFund, "fdpp_fclt"),
            (std::string, financingReason_BusinessFund, "fdpp_bsninh"),
            (std::string, financingReason_OperationFund, "fdpp_op"),
            (std::string, financingReason_DebtRedemptionFund, "fdpp_dtrp"),
            (std::string, financingReason_AnotherCorporationAcquisitionFund, "fdpp_ocsa"),
            (std::string, financingReason_EtcFund, "fdpp_etc"),
            (std::string, bondSurfaceInterestRate, "bd_intr_ex"),
            (std::string, bondMaturityInterestRate, "bd_intr_sf"),
            (std::string, bondExpirationDate, "bd_mtd"),
            (std::string, debtReschedulingScope, "dbtrs_sc"),
            (std::string, subscriptionDate, "sbd"),
            (std::string, paymentDate, "pymd"),
            (std::string, representativeManagementCompany, "rpmcmp"),
            (std::string, grantInstitution, "grint"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, securitiesReport_SubmitTargeted, "rs_sm_atn"),
            (std::string, submitExemptionReason, "ex_sm_r"),
            (std::string, thisYearBond_OverseasIssue_StockLending, "ovis_ltdtl"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"))
    };

    VEXO_DART_LIST_RESULT(ContingentConvertibleBondIssueDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_WARRANT_BOND_APIS(X)                                                             \
    X(WarrantBondIssueDecisionRequest, WarrantBondIssueDecisionResult,                             \
      DartPeriodRequest, "/api/bdwtIsDecsn.json")                                                  \
    X(ContingentConvertibleBondIssueDecisionRequest, ContingentConvertibleBondIssueDecisionResult, \
      DartPeriodRequest, "/api/wdCocobdIsDecsn.json")

// The first table row becomes VEXO_DART_API(WarrantBondIssueDecisionRequest,
// WarrantBondIssueDecisionResult, DartPeriodRequest, "/api/bdwtIsDecsn.json"). Nothing separates
// the rows, so the applied macro has to end its own declarations. The use stands below both result
// structs because it names them, and the table stays defined afterwards so that another macro can
// be applied to the same rows.
VEXO_DART_WARRANT_BOND_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
