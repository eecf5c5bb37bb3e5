/*
 * Declares three DART calls about asset transfers, pairing the shape of each answer with the
 * request that asks for it. A caller builds a request from the API key, a company code and a
 * period, the request supplies the path, and the JSON answer is decoded into a result whose rows
 * are Item records. The result types hold data only and share no state with one another. The row
 * table at the end ties each request to its result and path, so it has to come after the result
 * structs.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Put-back options on asset transfers, and transfers and acquisitions of tangible assets
// ("Inheritance" is the acquiring side).

struct AssetsTransferEtcPutbackOptionResult {
    // Nesting lets each result call its row type Item without a clash in the namespace. The text
    // name given to the record carries the outer type as well, since plain Item would not tell the
    // rows of different results apart.
    struct Item {
        // The word flat stands where other entries have a JSON key: the members of DartRowHead are
        // read from the same object as rp_rsn and ast_inhtrf_prc, not from a nested one. Code
        // reaches them through head. A key that DartRowHead already reads must not be listed again
        // here.
        VEXO_RECORD(Item, "DomesticDart.AssetsTransferEtcPutbackOptionResult.Item",
            (DartRowHead, head, flat),
            (std::string, reportReason, "rp_rsn"),
            (std::string, assetsTransferPrice, "ast_inhtrf_prc"))
    };

    // Only the outer name is passed in, so the row type is found as the nested Item. Keep this
    // below Item: a member declaration can name a nested type only once it has been declared.
    VEXO_DART_LIST_RESULT(AssetsTransferEtcPutbackOptionResult)
};

// The selling side. Its price, total assets, ratio, purpose, effect and three dates use keys
// starting with trfdtl_ or trf_, while the remaining keys are the same as in
// TangibleAssetsInheritanceDecisionResult. A change to one of those shared keys therefore belongs
// in both structs.
struct TangibleAssetsTransferDecisionResult {
    struct Item {
        // Amounts, ratios and dates stay text as received: a price sent as "1,000" remains those
        // five characters, and a caller must parse it before doing sums. The ratio to total assets
        // is likewise taken from its own key, not worked out from the price and the total. No
        // member is optional, so a row lacking one of these keys fails to decode.
        VEXO_RECORD(Item, "DomesticDart.TangibleAssetsTransferDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, assetsSeperation, "ast_sen"),
            (std::string, assetsName, "ast_nm"),
            (std::string, transferDetail_TransferPrice, "trfdtl_trfprc"),
            (std::string, transferDetail_TotalAssets, "trfdtl_tast"),
            (std::string, transferDetail_Ratio_VersusTotalAssets, "trfdtl_tast_vs"),
            (std::string, transferPurpose, "trf_pp"),
            (std::string, transferEffect, "trf_af"),
            (std::string, transferScheduleDate_ContractDate, "trf_prd_ctr_cnsd"),
            (std::string, transferScheduleDate_StandardDate, "trf_prd_trf_std"),
            (std::string, transferScheduleDate_RegistrationDate, "trf_prd_rgs_prd"),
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

    VEXO_DART_LIST_RESULT(TangibleAssetsTransferDecisionResult)
};

struct TangibleAssetsInheritanceDecisionResult {
    struct Item {
        // The acquiring side swaps trf for inh inside the key as well as at its start:
        // trf_prd_trf_std becomes inh_prd_inh_std. The price member is still called TransferPrice
        // here but reads inhdtl_inhprc, so copying a key from the selling side by member name
        // would ask for something this answer does not carry.
        VEXO_RECORD(Item, "DomesticDart.TangibleAssetsInheritanceDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, assetsSeperation, "ast_sen"),
            (std::string, assetsName, "ast_nm"),
            (std::string, inheritanceDetail_TransferPrice, "inhdtl_inhprc"),
            (std::string, inheritanceDetail_TotalAssets, "inhdtl_tast"),
            (std::string, inheritanceDetail_Ratio_VersusTotalAssets, "inhdtl_tast_vs"),
            (std::string, inheritancePurpose, "inh_pp"),
            (std::string, inheritanceEffect, "inh_af"),
            (std::string, inheritanceScheduleDate_ContractDate, "inh_prd_ctr_cnsd"),
            (std::string, inheritanceScheduleDate_StandardDate, "inh_prd_inh_std"),
            (std::string, inheritanceScheduleDate_RegistrationDate, "inh_prd_rgs_prd"),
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

    VEXO_DART_LIST_RESULT(TangibleAssetsInheritanceDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_ASSET_TRANSFER_APIS(X)                                                  \
    X(AssetsTransferEtcPutbackOptionRequest, AssetsTransferEtcPutbackOptionResult,        \
      DartPeriodRequest, "/api/astInhtrfEtcPtbkOpt.json")                                 \
    X(TangibleAssetsTransferDecisionRequest, TangibleAssetsTransferDecisionResult,        \
      DartPeriodRequest, "/api/tgastTrfDecsn.json")                                       \
    X(TangibleAssetsInheritanceDecisionRequest, TangibleAssetsInheritanceDecisionResult,  \
      DartPeriodRequest, "/api/tgastInhDecsn.json")

// Turns each row into a request type. Path and result must belong together: the answer of
// tgastInhDecsn has inhdtl_inhprc, so decoding it as the transfer result would fail on the
// required trfdtl_trfprc. The period shape adds no page fields, unlike NoticeListRequest. The
// table macro stays defined after this line because the codecs expand it too.
VEXO_DART_ASSET_TRANSFER_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
