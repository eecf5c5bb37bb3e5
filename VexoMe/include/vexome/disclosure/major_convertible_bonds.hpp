/*
 * Ties two disclosure queries, one for convertible and one for exchangeable bonds, to the service
 * paths and row keys they use. A caller fills a request shaped as DartPeriodRequest, and the
 * answer comes back as a list result whose rows are the nested Item records. Each Item row pairs a
 * C++ member with the service's key, so the long names are for callers and the short keys are for
 * the wire. The API list at the end joins request, result and path, and it has to follow the
 * result types because its rows name them.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Issue decisions of convertible and of exchangeable bonds.

struct ConvertibleBondIssueDecisionResult {
    struct Item {
        // Apart from head, every member is a std::string, so amounts, rates, quantities and dates
        // stay as text and a caller who needs a number must convert it. The shared type also means
        // that swapping two keys still compiles and simply puts values under the wrong names. Take
        // care with close pairs: bd_intr_ex fills the surface rate and bd_intr_sf the maturity
        // rate, while od_a_at_t is directors attended and od_a_at_b directors absent.
        VEXO_RECORD(Item, "DomesticDart.ConvertibleBondIssueDecisionResult.Item",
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
            (std::string, conversionRatio, "cv_rt"),
            (std::string, conversionPrice, "cv_prc"),
            (std::string, conversion_IssueStockKind, "cvisstk_knd"),
            (std::string, conversion_IssueStockQuantity, "cvisstk_cnt"),
            (std::string, conversion_IssueStockRatio_VersusTotalIssueStock, "cvisstk_tisstk_vs"),
            (std::string, conversion_RequestPeriod_StartDate, "cvrqpd_bgd"),
            (std::string, conversion_RequestPeriod_EndDate, "cvrqpd_edd"),
            (std::string, conversion_ConvertiblePriceAdjust_LowestAdjustPrice, "act_mktprcfl_cvprc_lwtrsprc"),
            (std::string, conversion_ConvertiblePriceAdjust_LowestAdjustPriceReason, "act_mktprcfl_cvprc_lwtrsprc_bs"),
            (std::string, conversion_ConvertiblePriceAdjust_RemainIssueLimit, "rmislmt_lt70p"),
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

    // Takes the name of the enclosing struct and stands after Item, which is a complete type by
    // this point. Placed above Item, it would come before the row type is declared.
    VEXO_DART_LIST_RESULT(ConvertibleBondIssueDecisionResult)
};

// Shares the face amount, overseas issue, financing, interest and board members with the
// convertible result, under the same keys. The conversion group, the merger note and the two
// remaining-limit members have no counterpart here; exchange terms and the exchange target take
// their place. A key changed in one record for a shared member most likely has to change in the
// other too.
struct ExchangeableBondIssueDecisionResult {
    struct Item {
        // Keys must be matched whole, since some are the beginning of others: extg is the kind of
        // the exchange target, while extg_stkcnt is its quantity and extg_tisstk_vs its share of
        // the total issue. Nor does a common beginning mean a common subject, as ex_rt and ex_prc
        // are exchange terms but ex_sm_r is the reason for a submission exemption.
        VEXO_RECORD(Item, "DomesticDart.ExchangeableBondIssueDecisionResult.Item",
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
            (std::string, bondIssueMethod, "bdis_mthn"),
            (std::string, exchangeRatio, "ex_rt"),
            (std::string, exchangePrice, "ex_prc"),
            (std::string, exchangePriceDecisionMethod, "ex_prc_dmth"),
            (std::string, exchange_Target_Kind, "extg"),
            (std::string, exchange_Target_StockQuantity, "extg_stkcnt"),
            (std::string, exchange_Target_VersusTotalIssueStock, "extg_tisstk_vs"),
            (std::string, exchange_RequestPeriod_StartDate, "exrqpd_bgd"),
            (std::string, exchange_RequestPeriod_EndDate, "exrqpd_edd"),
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

    VEXO_DART_LIST_RESULT(ExchangeableBondIssueDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_CONVERTIBLE_BOND_APIS(X)                                       \
    X(ConvertibleBondIssueDecisionRequest, ConvertibleBondIssueDecisionResult,   \
      DartPeriodRequest, "/api/cvbdIsDecsn.json")                                \
    X(ExchangeableBondIssueDecisionRequest, ExchangeableBondIssueDecisionResult, \
      DartPeriodRequest, "/api/exbdIsDecsn.json")

// Hands VEXO_DART_API to the list, which calls it once per row. The first call becomes
// VEXO_DART_API(ConvertibleBondIssueDecisionRequest, ConvertibleBondIssueDecisionResult,
// DartPeriodRequest, "/api/cvbdIsDecsn.json"). The request names appear nowhere else in this
// header, so a result struct without a row here has no request or path to go with it.
VEXO_DART_CONVERTIBLE_BOND_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
