/*
 * Describes the rows returned for two mirrored decisions, giving up a holding in another
 * corporation and taking one on, and binds them to /api/otcprStkInvscrTrfDecsn.json and
 * /api/otcprStkInvscrInhDecsn.json. The two row types are separate lists with no common base,
 * although much of their content matches, so a change to a shared group has to be made in both.
 * Both calls use DartPeriodRequest, and the rows at the end are what tie a request to its own
 * result and path.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Transfers and acquisitions of other corporations' stock and investment securities.

struct OtherCoporationStockInvestmentSecuritiesTransferDecisionResult {
    // Item is nested so that both results in this header can use the same short name without
    // clashing. Code outside has to qualify it with the result it belongs to.
    struct Item {
        // The details of the deal use the trfdtl_ prefix and the position left afterwards uses
        // attrf_, while the issuer, deal partner and external evaluation groups use keys shared
        // with the inheritance record. An amount and its ratio are separate fields: trfdtl_tast
        // fills transferDetail_TotalAssets and trfdtl_tast_vs fills
        // transferDetail_Ratio_VersusTotalAssets. The ratio is taken as reported and is not worked
        // out from the amounts, so the two are not guaranteed to agree.
        VEXO_RECORD(Item, "DomesticDart.OtherCoporationStockInvestmentSecuritiesTransferDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, issueCompany_Name, "iscmp_cmpnm"),
            (std::string, issueCompany_Nation, "iscmp_nt"),
            (std::string, issueCompany_Representative, "iscmp_rp"),
            (std::string, issueCompany_Capital, "iscmp_cpt"),
            (std::string, issueCompany_RelationCompany, "iscmp_rl_cmpn"),
            (std::string, issueCompany_IssuedTotalStock, "iscmp_tisstk"),
            (std::string, issueCompany_MajorBusiness, "iscmp_mbsn"),
            (std::string, transferDetail_StockQuantity, "trfdtl_stkcnt"),
            (std::string, transferDetail_TrasferPrice, "trfdtl_trfprc"),
            (std::string, transferDetail_TotalAssets, "trfdtl_tast"),
            (std::string, transferDetail_Ratio_VersusTotalAssets, "trfdtl_tast_vs"),
            (std::string, transferDetail_EquityCapital, "trfdtl_ecpt"),
            (std::string, transferDetail_Ratio_VersusEquityCapital, "trfdtl_ecpt_vs"),
            (std::string, afterTransfer_OwnStockQuantity, "attrf_owstkcnt"),
            (std::string, afterTransfer_OwnStockRatio, "attrf_eqrt"),
            (std::string, transferPurpose, "trf_pp"),
            (std::string, transferScheduleDate, "trf_prd"),
            (std::string, dealPartner_CompanyName, "dlptn_cmpnm"),
            (std::string, dealPartner_Capital, "dlptn_cpt"),
            (std::string, dealPartner_MajorBusiness, "dlptn_mbsn"),
            (std::string, dealPartner_HomeAddress, "dlptn_hoadd"),
            (std::string, dealPartner_RelationCompany, "dlptn_rl_cmpn"),
            (std::string, dealPayment, "dl_pym"),
            (std::string, externalEvalution_Ascertained, "exevl_atn"),
            (std::string, externalEvalution_BasisAndReason, "exevl_bs_rs"),
            (std::string, externalEvalution_InstitutionName, "exevl_intn"),
            (std::string, externalEvalution_Period, "exevl_pd"),
            (std::string, externalEvalution_Opinion, "exevl_op"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"))
    };

    // Names the transfer result, not the inheritance one below. The two blocks look so alike that
    // a copied argument is easy to overlook.
    VEXO_DART_LIST_RESULT(OtherCoporationStockInvestmentSecuritiesTransferDecisionResult)
};

// The acquiring side of the pair. It stays a type of its own because the keys for the deal differ,
// so text keyed for a transfer would not line up with these members.
struct OtherCoporationStockInvestmentSecuritiesInheritanceDecisionResult {
    // Has one field with no counterpart in the transfer row,
    // recentWithin6Month_NewStockAcquired_ByThirdParty, keyed l6m_tpa_nstkaq_atn. Code that
    // handles both kinds of row cannot expect to find it in the other.
    struct Item {
        // Here inhdtl_ and atinh_ stand where the transfer record has trfdtl_ and attrf_. The
        // own-stock ratio after the deal, for instance, is atinh_eqrt here and attrf_eqrt there.
        // When copying an entry between the two lists, change the prefix as well as the member
        // name.
        VEXO_RECORD(Item, "DomesticDart.OtherCoporationStockInvestmentSecuritiesInheritanceDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, issueCompany_Name, "iscmp_cmpnm"),
            (std::string, issueCompany_Nation, "iscmp_nt"),
            (std::string, issueCompany_Representative, "iscmp_rp"),
            (std::string, issueCompany_Capital, "iscmp_cpt"),
            (std::string, issueCompany_RelationCompany, "iscmp_rl_cmpn"),
            (std::string, issueCompany_issuedTotalStock, "iscmp_tisstk"),
            (std::string, issueCompany_MajorBusiness, "iscmp_mbsn"),
            (std::string, recentWithin6Month_NewStockAcquired_ByThirdParty, "l6m_tpa_nstkaq_atn"),
            (std::string, inheritanceDetail_StockQuantity, "inhdtl_stkcnt"),
            (std::string, inheritanceDetail_InheritancePrice, "inhdtl_inhprc"),
            (std::string, inheritanceDetail_TotalAssets, "inhdtl_tast"),
            (std::string, inheritanceDetail_Ratio_VersusTotalAssets, "inhdtl_tast_vs"),
            (std::string, inheritanceDetail_EquityCapital, "inhdtl_ecpt"),
            (std::string, inheritanceDetail_Ratio_VersusEquityCapital, "inhdtl_ecpt_vs"),
            (std::string, afterInheritance_OwnStockQuantity, "atinh_owstkcnt"),
            (std::string, afterInheritance_OwnStockRatio, "atinh_eqrt"),
            (std::string, inheritancePurpose, "inh_pp"),
            (std::string, inheritanceScheduleDate, "inh_prd"),
            (std::string, dealPartner_CompanyName, "dlptn_cmpnm"),
            (std::string, dealPartner_Capital, "dlptn_cpt"),
            (std::string, dealPartner_MajorBusiness, "dlptn_mbsn"),
            (std::string, dealPartner_HomeAddress, "dlptn_hoadd"),
            (std::string, dealPartner_RelationCompany, "dlptn_rl_cmpn"),
            (std::string, dealPayment, "dl_pym"),
            (std::string, externalEvalution_Ascertained, "exevl_atn"),
            (std::string, externalEvalution_BasisAndReason, "exevl_bs_rs"),
            (std::string, externalEvalution_InstitutionName, "exevl_intn"),
            (std::string, externalEvalution_Period, "exevl_pd"),
            (std::string, externalEvalution_Opinion, "exevl_op"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"))
    };

    // Completes the inheritance result once its own Item is defined, independently of the transfer
    // result above.
    VEXO_DART_LIST_RESULT(OtherCoporationStockInvestmentSecuritiesInheritanceDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_SECURITIES_TRANSFER_APIS(X)                                                                                                \
    X(OtherCoporationStockInvestmentSecuritiesTransferDecisionRequest, OtherCoporationStockInvestmentSecuritiesTransferDecisionResult,       \
      DartPeriodRequest, "/api/otcprStkInvscrTrfDecsn.json")                                                                                 \
    X(OtherCoporationStockInvestmentSecuritiesInheritanceDecisionRequest, OtherCoporationStockInvestmentSecuritiesInheritanceDecisionResult, \
      DartPeriodRequest, "/api/otcprStkInvscrInhDecsn.json")

// Expands to two VEXO_DART_API calls, transfer first and inheritance second. No separator stands
// between the rows, so a macro passed as X must end its own output. The path is only a string
// literal: exchanging the two paths would compile, yet send each request to the endpoint whose
// keys belong to the other result.
VEXO_DART_SECURITIES_TRANSFER_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
