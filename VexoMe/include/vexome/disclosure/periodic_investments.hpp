#pragma once

// A company's investments in other companies, as its periodic reports give them.
// Every value is the text the service sent; nothing is parsed, trimmed or summed.

#include <optional>
#include <string>

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

namespace vexo::DomesticDart {

struct OtherCompanyInvestmentResult {
    struct Item {
        bool operator==(const Item&) const = default;

        VEXO_RECORD(Item, "DomesticDart.OtherCompanyInvestmentResult.Item",
            (DartRowHead, head, flat),
            (std::string, investedCorporationName, "inv_prm"),
            (std::string, firstGainDate, "frst_acqs_de"),
            (std::string, investmentPurpose, "invstmnt_purps"),
            (std::string, firstGainAmount, "frst_acqs_amount"),
            (std::string, basisBalanceQuantity, "bsis_blce_qy"),
            (std::string, basisBalanceRatio, "bsis_blce_qota_rt"),
            (std::string, basisBalanceBookAmount, "bsis_blce_acntbk_amount"),
            (std::string, gainDisposalQuantity, "incrs_dcrs_acqs_dsps_qy"),
            (std::string, gainDisposalAmount, "incrs_dcrs_acqs_dsps_amount"),
            (std::string, evaluationLostAmount, "incrs_dcrs_evl_lstmn"),
            (std::string, termEndBalanceQuantity, "trmend_blce_qy"),
            (std::string, termEndBalanceRatio, "trmend_blce_qota_rt"),
            (std::string, termEndBalanceBookAmount, "trmend_blce_acntbk_amount"),
            (std::string, recentBusinessYearFinancialStatus_TotalAssets, "recent_bsns_year_fnnr_sttus_tot_assets"),
            (std::string, recentBusinessYearFinancialStatus_NetIncomeTotal, "recent_bsns_year_fnnr_sttus_thstrm_ntpf"))
    };

    VEXO_DART_LIST_RESULT(OtherCompanyInvestmentResult)
};

// One row per API: request, result, request shape, path. The same rows instantiate the codecs.
#define VEXO_DART_INVESTMENT_REPORTS(X)                                                                        \
    X(OtherCompanyInvestmentRequest, OtherCompanyInvestmentResult,                                             \
      DartBalanceRequest, "/api/otrCprInvstmntSttus.json")

VEXO_DART_INVESTMENT_REPORTS(VEXO_DART_API)

} // namespace vexo::DomesticDart
