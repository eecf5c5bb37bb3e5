#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"

namespace vexo {

// One page of today's one-minute candles of a product, newest first, with the day so far.
struct MinutePriceResult {
    struct OutputSummary {
        VEXO_RECORD(OutputSummary, "MinutePriceResult.OutputSummary",
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, previousDayDiffRatio, "prdy_ctrt"),
            (std::string, previousDayStockClosingPrice, "stck_prdy_clpr"),
            (std::string, accumulatedVolume, "acml_vol"),
            (std::string, accumulatedTradingAmount, "acml_tr_pbmn"),
            (std::string, htsProductName, "hts_kor_isnm"),
            (std::string, currentStockPrice, "stck_prpr"))
    };

    // One minute candle; also a row of the minute-candle tables.
    struct OutputPrice {
        VEXO_RECORD(OutputPrice, "MinutePriceResult.OutputPrice",
            (std::string, stockBusinessDate, "stck_bsop_date"), // "yyyyMMdd"
            (std::string, stockConclusionTime, "stck_cntg_hour"), // "HHmmss"
            (std::string, accumulatedTradingAmount, "acml_tr_pbmn"),
            (std::string, currentStockPrice, "stck_prpr"), // the close of the minute
            (std::string, stockOpenningPrice, "stck_oprc"),
            (std::string, highestStockPrice, "stck_hgpr"),
            (std::string, lowestStockPrice, "stck_lwpr"),
            (std::string, conclusionVolume, "cntg_vol"))

        // "yyyyMMddHHmmss" for a well-formed candle.
        std::string stockFullDate() const { return stockBusinessDate + stockConclusionTime; }
        // Equal when all eight texts are.
        bool operator==(const OutputPrice&) const = default;
    };

    VEXO_RECORD(MinutePriceResult, "MinutePriceResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputSummary>, output1, "output1"),
        (std::optional<std::vector<OutputPrice>>, output2, "output2"))
};

namespace Domestic {

// One page of today's minute chart, ending at `startTodayTime` ("HHmmss", Korean time). The
// answer says nothing about further pages: the caller asks again with `isNext`.
struct StockTodayMinutePriceRequest : TokenRequest<MinutePriceResult> {
    std::string productNo;
    std::string startTodayTime;
    bool isNext = false;

    StockTodayMinutePriceRequest(Credential credential, std::string accessToken, std::string productNo,
                                 std::string startTodayTime, bool isNext);

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-time-itemchartprice"; }
    HeaderMap header() const;
    static constexpr auto bodyItems() {
        using R = StockTodayMinutePriceRequest;
        return std::to_array<RequestItem<R>>({
            {"FID_ETC_CLS_CODE", ""},
            {"FID_COND_MRKT_DIV_CODE", "J"},
            {"FID_INPUT_ISCD", member<&R::productNo>},
            {"FID_INPUT_HOUR_1", member<&R::startTodayTime>},
            {"FID_PW_DATA_INCU_YN", "N"},
        });
    }
};

} // namespace Domestic

} // namespace vexo
