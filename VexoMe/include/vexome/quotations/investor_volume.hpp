/*
 * Asks for the trading history of one product by investor group and describes the rows that come
 * back. The product number is the only choice the request offers; it goes out beside a fixed
 * market code, and the answer carries an optional list of rows, one per business day. Prices,
 * quantities and amounts remain text until a reader converts them.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"

namespace vexo {

// A product's daily history of what individuals, foreigners and institutions traded.
struct InvestorVolumeResult {
    // One business day; also a row of the per-product investor tables. The change comes before
    // its sign here.
    struct OutputDetail {
        // After the date, the close and the change come net, buying and selling figures, each as
        // three quantities and then three amounts, in the order personal, foreign, organization.
        // Net quantities have keys ending in "_qty", while bought and sold quantities end in
        // "_vol".
        VEXO_RECORD(OutputDetail, "InvestorVolumeResult.OutputDetail",
            (std::string, stockBusinessDate, "stck_bsop_date"),
            (std::string, stockClosingPrice, "stck_clpr"),
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, personalNetBuyingQuantity, "prsn_ntby_qty"),
            (std::string, foreignNetBuyingQuantity, "frgn_ntby_qty"),
            (std::string, organizationNetBuyingQuantity, "orgn_ntby_qty"),
            (std::string, personalNetBuyingTradingAmount, "prsn_ntby_tr_pbmn"),
            (std::string, foreignNetBuyingTradingAmount, "frgn_ntby_tr_pbmn"),
            (std::string, organizationNetBuyingTradingAmount, "orgn_ntby_tr_pbmn"),
            (std::string, personalBuyingVolume, "prsn_shnu_vol"),
            (std::string, foreignBuyingVolume, "frgn_shnu_vol"),
            (std::string, organizationBuyingVolume, "orgn_shnu_vol"),
            (std::string, personalBuyingTradingAmount, "prsn_shnu_tr_pbmn"),
            (std::string, foreignBuyingTradingAmount, "frgn_shnu_tr_pbmn"),
            (std::string, organizationBuyingTradingAmount, "orgn_shnu_tr_pbmn"),
            (std::string, personalSellingVolume, "prsn_seln_vol"),
            (std::string, foreignSellingVolume, "frgn_seln_vol"),
            (std::string, organizationSellingVolume, "orgn_seln_vol"),
            (std::string, personalSellingTradingAmount, "prsn_seln_tr_pbmn"),
            (std::string, foreignSellingTradingAmount, "frgn_seln_tr_pbmn"),
            (std::string, organizationSellingTradingAmount, "orgn_seln_tr_pbmn"))
    };

    // An absent "output" leaves the optional empty, which differs from a list with no rows; check
    // it before use.
    VEXO_RECORD(InvestorVolumeResult, "InvestorVolumeResult",
        (BrokerAnswer, answer, flat),
        (std::optional<std::vector<OutputDetail>>, output, "output"))
};

namespace Domestic {

// The account number is not sent.
struct InvestorVolumeRequest : OrderRequest<InvestorVolumeResult> {
    std::string productNo;

    InvestorVolumeRequest(Credential credential, std::string accessToken, std::string productNo);

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-investor"; }
    HeaderMap header() const;
    // No item carries a date, so a caller cannot choose the span of days through this request.
    static constexpr auto bodyItems() {
        using R = InvestorVolumeRequest;
        return std::to_array<RequestItem<R>>({
            {"FID_COND_MRKT_DIV_CODE", "J"},
            {"FID_INPUT_ISCD", member<&R::productNo>},
        });
    }
};

} // namespace Domestic

} // namespace vexo
