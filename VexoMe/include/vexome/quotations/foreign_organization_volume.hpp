/*
 * Models one market-wide ranking query and its answer. The request keeps its four choices as enum
 * values, their code tables hold the text code for each, and bodyItems pairs each query key with a
 * fixed text or with the member that supplies it. The answer comes back as a record of ranked rows
 * whose figures stay text, so any arithmetic needs a conversion by the reader. A new choice
 * therefore touches an enum, its code table and possibly the item list.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace vexo {

// Products of a market ranked by what foreigners, institutions or other groups bought or sold.
struct ForeignOrganizationVolumeResult {
    // One ranked product; also a CSV row. Two of the quantities arrive under keys ending in
    // "_vol".
    struct OutputDetail {
        // Each entry gives the field type, the member name and the broker's key, so the key
        // decides what a member holds. previousDayVariableRatio reads "prdy_vrss" and
        // previousDayDiffRatio reads "prdy_ctrt"; the names are easily confused, so compare the
        // keys before using either.
        VEXO_RECORD(OutputDetail, "ForeignOrganizationVolumeResult.OutputDetail",
            (std::string, htsProductName, "hts_kor_isnm"),
            (std::string, shortProductNo, "mksc_shrn_iscd"),
            (std::string, netBuyingQuantity, "ntby_qty"),
            (std::string, currentStockPrice, "stck_prpr"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, previousDayDiffRatio, "prdy_ctrt"),
            (std::string, accumulatedVolume, "acml_vol"),
            (std::string, foreignNetBuyingQuantity, "frgn_ntby_qty"),
            (std::string, organizationNetBuyingQuantity, "orgn_ntby_qty"),
            (std::string, investmentTrustNetBuyingQuantity, "ivtr_ntby_qty"),
            (std::string, bankNetBuyingQuantity, "bank_ntby_qty"),
            (std::string, insuranceNetBuyingQuantity, "insu_ntby_qty"),
            (std::string, merchantBankNetBuyingQuantity, "mrbn_ntby_qty"),
            (std::string, fundNetBuyingQuantity, "fund_ntby_qty"),
            (std::string, etcOrganizationNetBuyingQuantity, "etc_orgt_ntby_vol"),
            (std::string, etcCorporationNetBuyingQuantity, "etc_corp_ntby_vol"),
            (std::string, foreignNetBuyingTradingAmount, "frgn_ntby_tr_pbmn"),
            (std::string, organizationNetBuyingTradingAmount, "orgn_ntby_tr_pbmn"),
            (std::string, investmentTrustNetBuyingTradingAmount, "ivtr_ntby_tr_pbmn"),
            (std::string, bankNetBuyingTradingAmount, "bank_ntby_tr_pbmn"),
            (std::string, insuranceNetBuyingTradingAmount, "insu_ntby_tr_pbmn"),
            (std::string, merchantBankNetBuyingTradingAmount, "mrbn_ntby_tr_pbmn"),
            (std::string, fundNetBuyingTradingAmount, "fund_ntby_tr_pbmn"),
            (std::string, etcOrganizationNetBuyingTradingAmount, "etc_orgt_ntby_tr_pbmn"),
            (std::string, etcCorporationNetBuyingTradingAmount, "etc_corp_ntby_tr_pbmn"))
    };

    // The common answer part is marked flat and has no key of its own, unlike the rows under
    // "output". The optional keeps a missing list apart from an empty one, so test it before going
    // through the rows.
    VEXO_RECORD(ForeignOrganizationVolumeResult, "ForeignOrganizationVolumeResult",
        (BrokerAnswer, answer, flat),
        (std::optional<std::vector<OutputDetail>>, output, "output"))
};

namespace Domestic {

// No account operation sends this; callers build it and send it themselves. Served by the
// real server only: on a mock credential the frame refuses it before sending.
struct ForeignOrganizationVolumeRequest : OrderRequest<ForeignOrganizationVolumeResult> {
    enum class Order { volume, amount };
    enum class TradeType { topBuying, topSelling };
    enum class Target { all, foreigner, institution, etc };

    // Defined as a friend inside the class, so it is found only by argument-dependent lookup:
    // passing an Order brings the enclosing struct's friends into view. The parameter is unnamed
    // because it only selects the overload.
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

    // These initialisers count only where a constructor leaves a member unset. The declared
    // constructor has no default arguments, so its caller states all four choices.
    MarketDivisionCode marketDivision = MarketDivisionCode::all;
    Order order = Order::volume;
    TradeType tradeType = TradeType::topBuying;
    Target target = Target::all;

    // The four choices are distinct scoped enums, so arguments given in the wrong order fail to
    // compile instead of asking for a different ranking.
    ForeignOrganizationVolumeRequest(Credential credential, std::string accessToken, MarketDivisionCode marketDivision,
                                     Order order, TradeType tradeType, Target target);

    // Answers for this object's credential, not for the endpoint in general: isMock true gives
    // false, isMock false gives true.
    bool isMockAvailable() const { return !credential.isMock; }
    std::string url() const { return "/uapi/domestic-stock/v1/quotations/foreign-institution-total"; }
    HeaderMap header() const;
    // The items refer to members by pointer, not by value, so the table is a compile-time constant
    // that needs no request object.
    static constexpr auto bodyItems() {
        using R = ForeignOrganizationVolumeRequest;
        // The market travels under "FID_INPUT_ISCD", and order and tradeType have similar-looking
        // keys that must not be swapped. For kosdaq, amount, topSelling and foreigner the codes of
        // the four member items are "1001", "1", "1" and "1".
        return std::to_array<RequestItem<R>>({
            {"FID_COND_MRKT_DIV_CODE", "V"},
            {"FID_COND_SCR_DIV_CODE", "16449"},
            {"FID_INPUT_ISCD", member<&R::marketDivision>},
            {"FID_DIV_CLS_CODE", member<&R::order>},
            {"FID_RANK_SORT_CLS_CODE", member<&R::tradeType>},
            {"FID_ETC_CLS_CODE", member<&R::target>},
        });
    }
};

} // namespace Domestic

} // namespace vexo
