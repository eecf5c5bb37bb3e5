/*
 * Declares the two DART calls for decisions to acquire or dispose of stock-related bonds. Each
 * request covers one company over one period, and its answer is decoded into a result holding Item
 * rows. A row describes the bond, the company that issued it, the terms of the deal, the other
 * party, any outside valuation and the board decision. The two row types overlap heavily but are
 * kept separate, since their price and date keys differ and each has one key the other lacks. The
 * table at the end binds requests to results and paths.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Acquisitions and transfers of stock-related bonds.

struct StockRelatedBondInheritanceDecisionResult {
    struct Item {
        // Key prefixes are uneven here: the kind name is stkrtbd_kndn, but the times and kind are
        // plain tm and knd. Such short keys share one JSON object with the members of head, so
        // check for a clash before adding another. The key l6m_tpa_nstkaq_atn is read on this
        // acquiring side only. All values after head are kept as text, and each key is required.
        VEXO_RECORD(Item, "DomesticDart.StockRelatedBondInheritanceDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, stockRelatedBond_KindName, "stkrtbd_kndn"),
            (std::string, stockRelatedBond_Times, "tm"),
            (std::string, stockRelatedBond_Kind, "knd"),
            (std::string, bond_IssueCompany_Name, "bdiscmp_cmpnm"),
            (std::string, bond_IssueCompany_Nation, "bdiscmp_nt"),
            (std::string, bond_IssueCompany_Representative, "bdiscmp_rp"),
            (std::string, bond_IssueCompany_Capital, "bdiscmp_cpt"),
            (std::string, bond_IssueCompany_RelationCompany, "bdiscmp_rl_cmpn"),
            (std::string, bond_IssueCompany_IssuedTotalStock, "bdiscmp_tisstk"),
            (std::string, bond_IssueCompany_MajorBusiness, "bdiscmp_mbsn"),
            (std::string, recentWithin6Month_NewStockAcquired_ByThirdParty, "l6m_tpa_nstkaq_atn"),
            (std::string, inheritanceDetail_Bond_TotalFacePriceAmount, "inhdtl_bd_fta"),
            (std::string, inheritanceDetail_InheritancePrice, "inhdtl_inhprc"),
            (std::string, inheritanceDetail_TotalAssets, "inhdtl_tast"),
            (std::string, inheritanceDetail_Ratio_VersusTotalAssets, "inhdtl_tast_vs"),
            (std::string, inheritanceDetail_EquityCapital, "inhdtl_ecpt"),
            (std::string, inheritanceDetail_Ratio_VersusEquityCapital, "inhdtl_ecpt_vs"),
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

    // The nested Item above supplies the row type, so this line has to stay below it. The name
    // passed in must be that of the enclosing struct.
    VEXO_DART_LIST_RESULT(StockRelatedBondInheritanceDecisionResult)
};

// The disposing side. It adds gainDate from aqd, and has no counterpart to the third-party new
// stock member of the acquiring result. Because plain string members are required keys, adding
// either one to the other struct just for symmetry would break decoding wherever the service does
// not send it.
struct StockRelatedBondTransferDecisionResult {
    struct Item {
        // Two ratios are read because the same price is measured against two bases: a price of 50
        // is 5 percent of total assets of 1,000 but 20 percent of equity capital of 250. Both
        // arrive ready made, and nothing here checks them against the amounts. The schedule is a
        // single date, trf_prd, whereas tangible asset transfers split theirs into contract,
        // standard and registration dates.
        VEXO_RECORD(Item, "DomesticDart.StockRelatedBondTransferDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, stockRelatedBond_KindName, "stkrtbd_kndn"),
            (std::string, stockRelatedBond_Times, "tm"),
            (std::string, stockRelatedBond_Kind, "knd"),
            (std::string, gainDate, "aqd"),
            (std::string, bond_IssueCompany_Name, "bdiscmp_cmpnm"),
            (std::string, bond_IssueCompany_Nation, "bdiscmp_nt"),
            (std::string, bond_IssueCompany_Representative, "bdiscmp_rp"),
            (std::string, bond_IssueCompany_Capital, "bdiscmp_cpt"),
            (std::string, bond_IssueCompany_RelationCompany, "bdiscmp_rl_cmpn"),
            (std::string, bond_IssueCompany_IssuedTotalStock, "bdiscmp_tisstk"),
            (std::string, bond_IssueCompany_MajorBusiness, "bdiscmp_mbsn"),
            (std::string, transferDetail_Bond_TotalFacePriceAmount, "trfdtl_bd_fta"),
            (std::string, transferDetail_TrasferPrice, "trfdtl_trfprc"),
            (std::string, transferDetail_TotalAssets, "trfdtl_tast"),
            (std::string, transferDetail_Ratio_VersusTotalAssets, "trfdtl_tast_vs"),
            (std::string, transferDetail_EquityCapital, "trfdtl_ecpt"),
            (std::string, transferDetail_Ratio_VersusEquityCapital, "trfdtl_ecpt_vs"),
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

    VEXO_DART_LIST_RESULT(StockRelatedBondTransferDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_BOND_TRANSFER_APIS(X)                                                      \
    X(StockRelatedBondInheritanceDecisionRequest, StockRelatedBondInheritanceDecisionResult, \
      DartPeriodRequest, "/api/stkrtbdInhDecsn.json")                                        \
    X(StockRelatedBondTransferDecisionRequest, StockRelatedBondTransferDecisionResult,       \
      DartPeriodRequest, "/api/stkrtbdTrfDecsn.json")

// Defines both request types from the table. Each row hands its result type to DartPeriodRequest,
// which takes the key, company code, start date and end date. To add a call, declare its result
// struct above and add one row; the request and the codec then follow from that row. Removing a
// row removes both, even though the result struct would still compile.
VEXO_DART_BOND_TRANSFER_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
