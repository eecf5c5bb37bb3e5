/*
 * Declares the two DART calls for decisions to sell or take over a business. A request asks for
 * one company and period, and the answer becomes a result whose Item rows hold the price, the size
 * of the business against the whole company, the schedule, the other party, any outside valuation,
 * the shareholder steps and the board decision. The two row types are separate because the
 * acquiring side reports more. The results come first and the table last, since the table names
 * them when it creates the requests.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Transfers and acquisitions of a business.

struct BusinessTransferDecisionResult {
    struct Item {
        // The financialDetail_Capital members read keys starting with ast_, and the Sales members
        // keys starting with sl_. Each group holds the part, the whole and their ratio: a business
        // with sales of 30 in a company with sales of 120 accounts for 25 percent. The ratio comes
        // from ast_rt or sl_rt and is not calculated here. Payment is read from trf_pym, not from
        // the dl_pym key used by the acquiring side and by the asset and bond rows.
        VEXO_RECORD(Item, "DomesticDart.BusinessTransferDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, transferBusiness, "trf_bsn"),
            (std::string, transferBusiness_MajorContent, "trf_bsn_mc"),
            (std::string, transferPrice, "trf_prc"),
            (std::string, financialDetail_Capital_TransferBusiness, "ast_trf_bsn"),
            (std::string, financialDetail_Capital_CompanyAll, "ast_cmp_all"),
            (std::string, financialDetail_Capital_Ratio_ForTransfer, "ast_rt"),
            (std::string, financialDetail_Sales_TransferBusiness, "sl_trf_bsn"),
            (std::string, financialDetail_Sales_CompanyAll, "sl_cmp_all"),
            (std::string, financialDetail_Sales_Ratio_ForTransfer, "sl_rt"),
            (std::string, transferPurpose, "trf_pp"),
            (std::string, transferEffect, "trf_af"),
            (std::string, transferScheduleDate_ContractDate, "trf_prd_ctr_cnsd"),
            (std::string, transferScheduleDate_StandardDate, "trf_prd_trf_std"),
            (std::string, dealPartner_CompanyName, "dlptn_cmpnm"),
            (std::string, dealPartner_Capital, "dlptn_cpt"),
            (std::string, dealPartner_MajorBusiness, "dlptn_mbsn"),
            (std::string, dealPartner_HomeAddress, "dlptn_hoadd"),
            (std::string, dealPartner_RelationCompany, "dlptn_rl_cmpn"),
            (std::string, transferPayment, "trf_pym"),
            (std::string, externalEvalution_Ascertained, "exevl_atn"),
            (std::string, externalEvalution_BasisAndReason, "exevl_bs_rs"),
            (std::string, externalEvalution_InstitutionName, "exevl_intn"),
            (std::string, externalEvalution_Period, "exevl_pd"),
            (std::string, externalEvalution_Opinion, "exevl_op"),
            (std::string, stockholderGeneralMeeting_SpecialDetermination, "gmtsck_spd_atn"),
            (std::string, stockholderGeneralMeeting_ScheduleDate, "gmtsck_prd"),
            (std::string, stockPurchaseRequest_PurchasePlanningPrice, "aprskh_plnprc"),
            (std::string, stockPurchaseRequest_PaymentScheduleDate_Method, "aprskh_pym_plpd_mth"),
            (std::string, stockPurchaseRequest_Limit, "aprskh_lmt"),
            (std::string, stockPurchaseRequest_ContractEffect, "aprskh_ctref"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"))
    };

    // Passing the enclosing struct's name gives the macro the nested Item as its row type, so Item
    // must be complete above this point.
    VEXO_DART_LIST_RESULT(BusinessTransferDecisionResult)
};

// The acquiring side carries what the selling side does not: whether the whole business is taken
// over, a debt group beside capital and sales, and the requirements and the method, period and
// place for exercising the stock purchase request. Those keys are required in this struct, so the
// two row types cannot simply be merged into one.
struct BusinessInheritanceDecisionResult {
    struct Item {
        // Only the keys for the acquired part change with the direction: ast_inh_bsn here against
        // ast_trf_bsn when selling. The company totals and ratios, such as ast_cmp_all and ast_rt,
        // are spelled alike in both answers, so the enclosing result type is what tells which side
        // a ratio belongs to. Numbers and dates remain text, and an empty string is stored as an
        // empty string, so callers have to allow for that before parsing.
        VEXO_RECORD(Item, "DomesticDart.BusinessInheritanceDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, inheritanceBusiness, "inh_bsn"),
            (std::string, inheritanceBusiness_MajorContent, "inh_bsn_mc"),
            (std::string, inheritancePrice, "inh_prc"),
            (std::string, allBusinessInherited, "absn_inh_atn"),
            (std::string, financialDetail_Capital_InheritanceBusiness, "ast_inh_bsn"),
            (std::string, financialDetail_Capital_CompanyAll, "ast_cmp_all"),
            (std::string, financialDetail_Capital_Ratio_ForInheritance, "ast_rt"),
            (std::string, financialDetail_Sales_InheritanceBusiness, "sl_inh_bsn"),
            (std::string, financialDetail_Sales_CompanyAll, "sl_cmp_all"),
            (std::string, financialDetail_Sales_Ratio_ForInheritance, "sl_rt"),
            (std::string, financialDetail_Debt_InheritanceBusiness, "dbt_inh_bsn"),
            (std::string, financialDetail_Debt_CompanyAll, "dbt_cmp_all"),
            (std::string, financialDetail_Debt_Ratio_ForInheritance, "dbt_rt"),
            (std::string, inheritancePurpose, "inh_pp"),
            (std::string, inhertianceEffect, "inh_af"),
            (std::string, inheritanceScheduleDate_ContractDate, "inh_prd_ctr_cnsd"),
            (std::string, inheritanceScheduleDate_StandardDate, "inh_prd_inh_std"),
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
            (std::string, stockholderGeneralMeeting_SpecialDetermination, "gmtsck_spd_atn"),
            (std::string, stockholderGeneralMeeting_ScheduleDate, "gmtsck_prd"),
            (std::string, stockPurchaseRequest_ExerciseRequirements, "aprskh_exrq"),
            (std::string, stockPurchaseRequest_PurchasePlanningPrice, "aprskh_plnprc"),
            (std::string, stockPurchaseRequest_Exercise_Method_Period_Place, "aprskh_ex_pc_mth_pd_pl"),
            (std::string, stockPurchaseRequest_PaymentScheduleDate_Method, "aprskh_pym_plpd_mth"),
            (std::string, stockPurchaseRequest_Limit, "aprskh_lmt"),
            (std::string, stockPurchaseRequest_ContractEffect, "aprskh_ctref"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, fairTradeCommission_SubjectToReport, "ftc_stt_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"))
    };

    VEXO_DART_LIST_RESULT(BusinessInheritanceDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_BUSINESS_TRANSFER_APIS(X)                                    \
    X(BusinessTransferDecisionRequest, BusinessTransferDecisionResult,         \
      DartPeriodRequest, "/api/bsnTrfDecsn.json")                              \
    X(BusinessInheritanceDecisionRequest, BusinessInheritanceDecisionResult,   \
      DartPeriodRequest, "/api/bsnInhDecsn.json")

// Expands the table with VEXO_DART_API, giving one request type per row. It sits inside the
// namespace because the rows use unqualified names. A path paired with the wrong result would
// still compile and fail only when an answer is decoded: the bsnTrfDecsn answer, for example, has
// trf_prc where BusinessInheritanceDecisionResult requires inh_prc.
VEXO_DART_BUSINESS_TRANSFER_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
