/*
 * Holds the query for decisions to partition a company. Each row follows the split from its terms,
 * through the surviving and the new company, to the capital reduction, the timetable and the
 * board's vote. The request is the common period shape, and the list at the end joins it to the
 * result and the path. Nothing here computes or checks values; the header only fixes which key
 * fills which member.
 */
#pragma once

#include <string>

#include "vexome/disclosure/major_issue.hpp"

namespace vexo::DomesticDart {

// Company partitions.

struct CompanyPartitionDecisionResult {
    // The two companies are told apart by key. The survivor's balance figures use atdvfdtl_ and
    // its other details atdv_excmp_, while the new company's use ffdtl_ and dvfcmp_. So
    // atdvfdtl_cpt is the survivor's capital and ffdtl_cpt the new company's.
    struct Item {
        // Capital reduction dates carry abcr_, but the shareholder meeting and creditor objection
        // dates have no group mark: cdobprpd_bgd here is mgsc_cdobprpd_bgd in the merger record.
        // Keys therefore cannot be carried over from one record to the other by name alone.
        VEXO_RECORD(Item, "DomesticDart.CompanyPartitionDecisionResult.Item",
            (DartRowHead, head, flat),
            (std::string, partition_Method, "dv_mth"),
            (std::string, partition_ImportantEffect, "dv_impef"),
            (std::string, partition_Ratio, "dv_rt"),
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
            (std::string, partition_NewCompany_ResumeListing, "dvfcmp_rlst_atn"),
            (std::string, capitalReduction_Ratio, "abcr_crrt"),
            (std::string, capitalReduction_OldStockRight_SubmitStartDate, "abcr_osprpd_bgd"),
            (std::string, capitalReduction_OldStockRight_SubmitEndDate, "abcr_osprpd_edd"),
            (std::string, capitalReduction_TradingSuspension_ScheduleStartDate, "abcr_trspprpd_bgd"),
            (std::string, capitalReduction_TradingSuspension_ScheduleEndDate, "abcr_trspprpd_edd"),
            (std::string, capitalReduction_NewStock_AssignCondition, "abcr_nstkascnd"),
            (std::string, capitalReduction_ShareholderStock_ProportioningAndReason, "abcr_shstkcnt_rt_at_rs"),
            (std::string, capitalReduction_NewStock_AssignDate, "abcr_nstkasstd"),
            (std::string, capitalReduction_NewStock_DistributionScheduleDate, "abcr_nstkdlprd"),
            (std::string, capitalReduction_NewStock_ListingScheduleDate, "abcr_nstklstprd"),
            (std::string, stockholderGeneralMeeting_ScheduleDate, "gmtsck_prd"),
            (std::string, creditorObjections_SubmitStartDate, "cdobprpd_bgd"),
            (std::string, creditorObjections_SubmitEndDate, "cdobprpd_edd"),
            (std::string, partitionDate, "dvdt"),
            (std::string, partition_RegistrationDate, "dvrgsprd"),
            (std::string, directorateDecisionDate, "bddd"),
            (std::string, outsideDirectorsAttended, "od_a_at_t"),
            (std::string, outsideDirectorsAbsent, "od_a_at_b"),
            (std::string, auditorAttended, "adt_a_atn"),
            (std::string, putOptionContractConcluded, "popt_ctr_atn"),
            (std::string, putOptionContractContent, "popt_ctr_cn"),
            (std::string, securitiesReport_SubmitTargeted, "rs_sm_atn"),
            (std::string, submitExemptionReason, "ex_sm_r"))
    };

    VEXO_DART_LIST_RESULT(CompanyPartitionDecisionResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_PARTITION_APIS(X)                                                                               \
    X(CompanyPartitionDecisionRequest, CompanyPartitionDecisionResult, DartPeriodRequest, "/api/cmpDvDecsn.json")

// Declares the API from the list's single row, once CompanyPartitionDecisionResult is complete. To
// add another partition query, put its result struct above and its row in the list, and this line
// needs no change.
VEXO_DART_PARTITION_APIS(VEXO_DART_API)

} // namespace vexo::DomesticDart
