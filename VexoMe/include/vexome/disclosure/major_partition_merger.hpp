/*
 * Describes one row of the reply to /api/cmpDvmgDecsn.json, a company's decision to split off part
 * of itself and merge that part with another company, and ties it to its request. The nested Item
 * names the text fields of a row once, pairing a C++ member with the key the service uses. The
 * enclosing result is then completed by the list macro, and the API row at the end joins request,
 * result, request shape and path for VEXO_DART_API. Values stay as text throughout: nothing here
 * parses, checks or cross-compares them.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// A partition combined with a merger into another company.

struct CompanyPartitionMergerDecisionResult {
    // Figures for several companies sit side by side in this one row, and the key prefix tells
    // them apart. Total assets, for example, is atdvfdtl_tast for the surviving company,
    // ffdtl_tast for the company created by the split and rbsnfdtl_tast for the other party to the
    // merger. The company formed by the merger has a capital field, nmgcmp_cpt, but no assets,
    // debt or equity. Swapping two of these keys would still compile, since they are plain strings
    // on members of the same type.
    struct Item {
        // The parentheses around an entry keep its inner commas from splitting it into separate
        // macro arguments, so an entry must stay wrapped and be followed by a comma, except the
        // last, which also closes the macro call. The head entry has the word flat where the
        // others have a quoted key, so it has no key of its own. The record name is a literal that
        // repeats namespace, struct and Item, and renaming the struct will not update it. Because
        // the members are std::string, a caller who needs a number or a date must convert it and
        // be ready for empty text.
        VEXO_RECORD(Item, "DomesticDart.CompanyPartitionMergerDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, partitionMerger_Method, "dvmg_mth"),
            (std::string, partitionMerger_ImportantEffect, "dvmg_impef"),
            (std::string, partition_TransferBusinessProperty_Content, "dv_trfbsnprt_cn"),
            (std::string, afterPartition_SurvivingCompany_CompanyName, "atdv_excmp_cmpnm"),
            (std::string, afterPartition_SurvivingCompany_TotalAssets, "atdvfdtl_tast"),
            (std::string, afterPartition_SurvivingCompany_TotalDebt, "atdvfdtl_tdbt"),
            (std::string, afterPartition_SurvivingCompany_TotalEquity, "atdvfdtl_teqt"),
            (std::string, afterPartition_SurvivingCompany_Capital, "atdvfdtl_cpt"),
            (std::string, afterPartition_SurvivingCompany_Standard, "atdvfdtl_std"),
            (std::string, afterPartition_SurvivingCompany_RecentYearSales, "atdv_excmp_exbsn_rsl"),
            (std::string, afterPartition_SurvivingCompany_MajorBusiness, "atdv_excmp_mbsn"),
            (std::string, afterPartition_SurvivingCompany_KeepListing, "atdv_excmp_atdv_lstmn_atn"),
            (std::string, partition_NewCompany_CompanyName, "dvfcmp_cmpnm"),
            (std::string, partition_NewCompany_TotalAssets, "ffdtl_tast"),
            (std::string, partition_NewCompany_TotalDebt, "ffdtl_tdbt"),
            (std::string, partition_NewCompany_TotalEquity, "ffdtl_teqt"),
            (std::string, partition_NewCompany_Capital, "ffdtl_cpt"),
            (std::string, partition_NewCompany_Standard, "ffdtl_std"),
            (std::string, partition_NewCompany_RecentYearSales, "dvfcmp_nbsn_rsl"),
            (std::string, partition_NewCompany_MajorBusiness, "dvfcmp_mbsn"),
            (std::string, partition_NewCompany_KeepListing, "dvfcmp_atdv_lstmn_at"), // "_at", not "_atn"
            (std::string, partition_CapitalReduction_Ratio, "abcr_crrt"),
            (std::string, partition_CapitalReduction_OldStockRight_SubmitStartDate, "abcr_osprpd_bgd"),
            (std::string, partition_CapitalReduction_OldStockRight_SubmitEndDate, "abcr_osprpd_edd"),
            (std::string, partition_CapitalReduction_TradingSuspension_ScheduleStartDate, "abcr_trspprpd_bgd"),
            (std::string, partition_CapitalReduction_TradingSuspension_ScheduleEndDate, "abcr_trspprpd_edd"),
            (std::string, partition_CapitalReduction_NewStock_AssignCondition, "abcr_nstkascnd"),
            (std::string, partition_CapitalReduction_ShareholderStock_ProportioningAndReason, "abcr_shstkcnt_rt_at_rs"),
            (std::string, partition_CapitalReduction_NewStock_AssignDate, "abcr_nstkasstd"),
            (std::string, partition_CapitalReduction_NewStock_DistributionScheduleDate, "abcr_nstkdlprd"),
            (std::string, partition_CapitalReduction_NewStock_ListingScheduleDate, "abcr_nstklstprd"),
            (std::string, merger_PartitionForm, "mg_stn"),
            (std::string, merger_OtherCompany_CompanyName, "mgptncmp_cmpnm"),
            (std::string, merger_OtherCompany_MajorBusiness, "mgptncmp_mbsn"),
            (std::string, merger_OtherCompany_RecentYear_RelationCompany, "mgptncmp_rl_cmpn"),
            (std::string, merger_OtherCompany_RecentYear_TotalAssets, "rbsnfdtl_tast"),
            (std::string, merger_OtherCompany_RecentYear_TotalDebt, "rbsnfdtl_tdbt"),
            (std::string, merger_OtherCompany_RecentYear_TotalEquity, "rbsnfdtl_teqt"),
            (std::string, merger_OtherCompany_RecentYear_Capital, "rbsnfdtl_cpt"),
            (std::string, merger_OtherCompany_RecentYear_Sales, "rbsnfdtl_sl"),
            (std::string, merger_OtherCompany_RecentYear_NetIncomeTotal, "rbsnfdtl_nic"),
            (std::string, merger_OtherCompany_ExternalAudit_InstitutionName, "eadtat_intn"),
            (std::string, merger_OtherCompany_ExternalAudit_AuditorOpinion, "eadtat_op"),
            (std::string, merger_NewCommonStockQuantity, "dvmgnstk_ostk_cnt"),
            (std::string, merger_NewClassStockQuantity, "dvmgnstk_cstk_cnt"),
            (std::string, merger_NewCompany_CompanyName, "nmgcmp_cmpnm"),
            (std::string, merger_NewCompany_Capital, "nmgcmp_cpt"),
            (std::string, merger_NewCompany_MajorBusiness, "nmgcmp_mbsn"),
            (std::string, merger_NewCompany_ResumeListing, "nmgcmp_rlst_atn"),
            (std::string, partitionMerger_Rate, "dvmg_rt"),
            (std::string, partitionMerger_Rate_Basis, "dvmg_rt_bs"),
            (std::string, externalEvalution_Ascertained, "exevl_atn"),
            (std::string, externalEvalution_BasisAndReason, "exevl_bs_rs"),
            (std::string, externalEvalution_InstitutionName, "exevl_intn"),
            (std::string, externalEvalution_Period, "exevl_pd"),
            (std::string, externalEvalution_Opinion, "exevl_op"),
            (std::string, partitionMerger_Schedule_ContractDate, "dvmgsc_dvmgctrd"),
            (std::string, partitionMerger_Schedule_StockholderStandardDate, "dvmgsc_shddstd"),
            (std::string, partitionMerger_Schedule_StockholderBookClosureTerm_StartDate, "dvmgsc_shclspd_bgd"),
            (std::string, partitionMerger_Schedule_StockholderBookClosureTerm_EndDate, "dvmgsc_shclspd_edd"),
            (std::string, partitionMerger_Schedule_ObjectionsAcceptance_StartDate, "dvmgsc_dvmgop_rcpd_bgd"),
            (std::string, partitionMerger_Schedule_ObjectionsAcceptance_EndDate, "dvmgsc_dvmgop_rcpd_edd"),
            (std::string, partitionMerger_Schedule_StockholderGeneralMeeting_ScheduleDate, "dvmgsc_gmtsck_prd"),
            (std::string, partitionMerger_Schedule_StockPurchaseRequest_Exercise_BeginDate, "dvmgsc_aprskh_expd_bgd"),
            (std::string, partitionMerger_Schedule_StockPurchaseRequest_Exercise_EndDate, "dvmgsc_aprskh_expd_edd"),
            (std::string, partitionMerger_Schedule_CreditorObjections_SubmitStartDate, "dvmgsc_cdobprpd_bgd"),
            (std::string, partitionMerger_Schedule_CreditorObjections_SubmitEndDate, "dvmgsc_cdobprpd_edd"),
            (std::string, partitionMerger_Schedule_Date, "dvmgsc_dvmgdt"),
            (std::string, partitionMerger_Schedule_EndReport_ShareholderMeetingDate, "dvmgsc_ergmd"),
            (std::string, partitionMerger_Schedule_RegistrationDate, "dvmgsc_dvmgrgsprd"),
            (std::string, backdoorListing_Ascertained, "bdlst_atn"),
            (std::string, otherCompany_BackdoorListing_RequirementsFulfilled, "otcpr_bdlst_sf_atn"),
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
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"),
            (std::string, securitiesReport_SubmitTargeted, "rs_sm_atn"),
            (std::string, submitExemptionReason, "ex_sm_r"))
    };

    // Placed after the closing brace of Item, so Item is already a complete type when this macro
    // expands, and inside the result struct, so whatever it adds belongs to the result and not to
    // a row. The argument must be the name of the enclosing struct. It is typed by hand, so a
    // copied block needs it changed along with the struct name and the record name above.
    VEXO_DART_LIST_RESULT(CompanyPartitionMergerDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_PARTITION_MERGER_APIS(X)                                         \
    X(CompanyPartitionMergerDecisionRequest, CompanyPartitionMergerDecisionResult, \
      DartPeriodRequest, "/api/cmpDvmgDecsn.json")

// Passing VEXO_DART_API as X calls it once with the four values of the row. The list is not
// undefined afterwards, so other code that includes this header can pass a different macro and get
// the same four values, which keeps path and types from drifting apart. The expansion comes after
// the struct because the row names it. The request name is written nowhere else in this header. A
// line comment placed inside the list definition would swallow the rows after it, because the
// backslashes join them into one line.
VEXO_DART_PARTITION_MERGER_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
