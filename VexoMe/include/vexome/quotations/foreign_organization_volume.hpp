#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace vexo {

// Products of a market ranked by what foreigners, institutions or other groups bought or sold.
struct ForeignOrganizationVolumeResult : BrokerAnswer {
    // One ranked product; also a CSV row. Two of the quantities arrive under keys ending in
    // "_vol".
    struct OutputDetail {
        std::string htsProductName;
        std::string shortProductNo;
        std::string netBuyingQuantity;
        std::string currentStockPrice;
        std::string previousDayVariableRatioSign;
        std::string previousDayVariableRatio;
        std::string previousDayDiffRatio;
        std::string accumulatedVolume;
        std::string foreignNetBuyingQuantity;
        std::string organizationNetBuyingQuantity;
        std::string investmentTrustNetBuyingQuantity;
        std::string bankNetBuyingQuantity;
        std::string insuranceNetBuyingQuantity;
        std::string merchantBankNetBuyingQuantity;
        std::string fundNetBuyingQuantity;
        std::string etcOrganizationNetBuyingQuantity;
        std::string etcCorporationNetBuyingQuantity;
        std::string foreignNetBuyingTradingAmount;
        std::string organizationNetBuyingTradingAmount;
        std::string investmentTrustNetBuyingTradingAmount;
        std::string bankNetBuyingTradingAmount;
        std::string insuranceNetBuyingTradingAmount;
        std::string merchantBankNetBuyingTradingAmount;
        std::string fundNetBuyingTradingAmount;
        std::string etcOrganizationNetBuyingTradingAmount;
        std::string etcCorporationNetBuyingTradingAmount;

        VEXO_RECORD(OutputDetail, "ForeignOrganizationVolumeResult.OutputDetail",
                    VEXO_FIELD(htsProductName, "hts_kor_isnm"),
                    VEXO_FIELD(shortProductNo, "mksc_shrn_iscd"),
                    VEXO_FIELD(netBuyingQuantity, "ntby_qty"),
                    VEXO_FIELD(currentStockPrice, "stck_prpr"),
                    VEXO_FIELD(previousDayVariableRatioSign, "prdy_vrss_sign"),
                    VEXO_FIELD(previousDayVariableRatio, "prdy_vrss"),
                    VEXO_FIELD(previousDayDiffRatio, "prdy_ctrt"),
                    VEXO_FIELD(accumulatedVolume, "acml_vol"),
                    VEXO_FIELD(foreignNetBuyingQuantity, "frgn_ntby_qty"),
                    VEXO_FIELD(organizationNetBuyingQuantity, "orgn_ntby_qty"),
                    VEXO_FIELD(investmentTrustNetBuyingQuantity, "ivtr_ntby_qty"),
                    VEXO_FIELD(bankNetBuyingQuantity, "bank_ntby_qty"),
                    VEXO_FIELD(insuranceNetBuyingQuantity, "insu_ntby_qty"),
                    VEXO_FIELD(merchantBankNetBuyingQuantity, "mrbn_ntby_qty"),
                    VEXO_FIELD(fundNetBuyingQuantity, "fund_ntby_qty"),
                    VEXO_FIELD(etcOrganizationNetBuyingQuantity, "etc_orgt_ntby_vol"),
                    VEXO_FIELD(etcCorporationNetBuyingQuantity, "etc_corp_ntby_vol"),
                    VEXO_FIELD(foreignNetBuyingTradingAmount, "frgn_ntby_tr_pbmn"),
                    VEXO_FIELD(organizationNetBuyingTradingAmount, "orgn_ntby_tr_pbmn"),
                    VEXO_FIELD(investmentTrustNetBuyingTradingAmount, "ivtr_ntby_tr_pbmn"),
                    VEXO_FIELD(bankNetBuyingTradingAmount, "bank_ntby_tr_pbmn"),
                    VEXO_FIELD(insuranceNetBuyingTradingAmount, "insu_ntby_tr_pbmn"),
                    VEXO_FIELD(merchantBankNetBuyingTradingAmount, "mrbn_ntby_tr_pbmn"),
                    VEXO_FIELD(fundNetBuyingTradingAmount, "fund_ntby_tr_pbmn"),
                    VEXO_FIELD(etcOrganizationNetBuyingTradingAmount, "etc_orgt_ntby_tr_pbmn"),
                    VEXO_FIELD(etcCorporationNetBuyingTradingAmount, "etc_corp_ntby_tr_pbmn"))
    };
    std::optional<std::vector<OutputDetail>> output;

    VEXO_RECORD(ForeignOrganizationVolumeResult, "ForeignOrganizationVolumeResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output, "output"))
};

namespace Domestic {

// No account operation sends this; callers build it and send it themselves. Served by the
// real server only: on a mock credential the frame refuses it before sending.
struct ForeignOrganizationVolumeRequest : OrderRequest<ForeignOrganizationVolumeResult> {
    enum class Order { volume, amount };
    enum class TradeType { topBuying, topSelling };
    enum class Target { all, foreigner, institution, etc };

    friend constexpr auto codeTable(Order) {
        return makeCodeTable<Order>("ForeignOrganizationVolumeRequest.Order",
                                    {{Order::volume, "volume", "0"}, {Order::amount, "amount", "1"}});
    }
    friend constexpr auto codeTable(TradeType) {
        return makeCodeTable<TradeType>("ForeignOrganizationVolumeRequest.TradeType",
                                        {{TradeType::topBuying, "topBuying", "0"}, {TradeType::topSelling, "topSelling", "1"}});
    }
    friend constexpr auto codeTable(Target) {
        return makeCodeTable<Target>("ForeignOrganizationVolumeRequest.Target", {
            {Target::all, "all", "0"},
            {Target::foreigner, "foreigner", "1"},
            {Target::institution, "institution", "2"},
            {Target::etc, "etc", "3"},
        });
    }

    MarketDivisionCode marketDivision = MarketDivisionCode::all;
    Order order = Order::volume;
    TradeType tradeType = TradeType::topBuying;
    Target target = Target::all;

    ForeignOrganizationVolumeRequest(Credential credential, std::string accessToken, MarketDivisionCode marketDivision,
                                     Order order, TradeType tradeType, Target target);

    bool isMockAvailable() const { return !credential.isMock; }
    std::string url() const { return "/uapi/domestic-stock/v1/quotations/foreign-institution-total"; }
    HeaderMap header() const;
    Json body() const;
};

} // namespace Domestic

} // namespace vexo
