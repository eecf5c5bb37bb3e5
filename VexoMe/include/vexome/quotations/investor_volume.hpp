#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"

namespace vexo {

// A product's daily history of what individuals, foreigners and institutions traded.
struct InvestorVolumeResult : BrokerAnswer {
    // One business day; also a row of the per-product investor tables. The change comes before
    // its sign here.
    struct OutputDetail {
        std::string stockBusinessDate;
        std::string stockClosingPrice;
        std::string previousDayVariableRatio;
        std::string previousDayVariableRatioSign;
        std::string personalNetBuyingQuantity;
        std::string foreignNetBuyingQuantity;
        std::string organizationNetBuyingQuantity;
        std::string personalNetBuyingTradingAmount;
        std::string foreignNetBuyingTradingAmount;
        std::string organizationNetBuyingTradingAmount;
        std::string personalBuyingVolume;
        std::string foreignBuyingVolume;
        std::string organizationBuyingVolume;
        std::string personalBuyingTradingAmount;
        std::string foreignBuyingTradingAmount;
        std::string organizationBuyingTradingAmount;
        std::string personalSellingVolume;
        std::string foreignSellingVolume;
        std::string organizationSellingVolume;
        std::string personalSellingTradingAmount;
        std::string foreignSellingTradingAmount;
        std::string organizationSellingTradingAmount;

        VEXO_RECORD(OutputDetail, "InvestorVolumeResult.OutputDetail",
                    VEXO_FIELD(stockBusinessDate, "stck_bsop_date"),
                    VEXO_FIELD(stockClosingPrice, "stck_clpr"),
                    VEXO_FIELD(previousDayVariableRatio, "prdy_vrss"),
                    VEXO_FIELD(previousDayVariableRatioSign, "prdy_vrss_sign"),
                    VEXO_FIELD(personalNetBuyingQuantity, "prsn_ntby_qty"),
                    VEXO_FIELD(foreignNetBuyingQuantity, "frgn_ntby_qty"),
                    VEXO_FIELD(organizationNetBuyingQuantity, "orgn_ntby_qty"),
                    VEXO_FIELD(personalNetBuyingTradingAmount, "prsn_ntby_tr_pbmn"),
                    VEXO_FIELD(foreignNetBuyingTradingAmount, "frgn_ntby_tr_pbmn"),
                    VEXO_FIELD(organizationNetBuyingTradingAmount, "orgn_ntby_tr_pbmn"),
                    VEXO_FIELD(personalBuyingVolume, "prsn_shnu_vol"),
                    VEXO_FIELD(foreignBuyingVolume, "frgn_shnu_vol"),
                    VEXO_FIELD(organizationBuyingVolume, "orgn_shnu_vol"),
                    VEXO_FIELD(personalBuyingTradingAmount, "prsn_shnu_tr_pbmn"),
                    VEXO_FIELD(foreignBuyingTradingAmount, "frgn_shnu_tr_pbmn"),
                    VEXO_FIELD(organizationBuyingTradingAmount, "orgn_shnu_tr_pbmn"),
                    VEXO_FIELD(personalSellingVolume, "prsn_seln_vol"),
                    VEXO_FIELD(foreignSellingVolume, "frgn_seln_vol"),
                    VEXO_FIELD(organizationSellingVolume, "orgn_seln_vol"),
                    VEXO_FIELD(personalSellingTradingAmount, "prsn_seln_tr_pbmn"),
                    VEXO_FIELD(foreignSellingTradingAmount, "frgn_seln_tr_pbmn"),
                    VEXO_FIELD(organizationSellingTradingAmount, "orgn_seln_tr_pbmn"))

        static std::vector<std::string> symbols() { return fieldNames<OutputDetail>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };
    std::optional<std::vector<OutputDetail>> output;

    VEXO_RECORD(InvestorVolumeResult, "InvestorVolumeResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output, "output"))
};

namespace Domestic {

// The account number is not sent.
struct InvestorVolumeRequest : OrderRequest<InvestorVolumeResult> {
    std::string productNo;

    InvestorVolumeRequest(Credential credential, std::string accessToken, std::string productNo);

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-investor"; }
    HeaderMap header() const;
    Json body() const;
};

} // namespace Domestic

} // namespace vexo
