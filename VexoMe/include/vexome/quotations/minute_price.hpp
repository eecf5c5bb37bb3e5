#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"

namespace vexo {

// One page of today's one-minute candles of a product, newest first, with the day so far.
struct MinutePriceResult : BrokerAnswer {
    struct OutputSummary {
        std::string previousDayVariableRatio;
        std::string previousDayVariableRatioSign;
        std::string previousDayDiffRatio;
        std::string previousDayStockClosingPrice;
        std::string accumulatedVolume;
        std::string accumulatedTradingAmount;
        std::string htsProductName;
        std::string currentStockPrice;

        VEXO_RECORD(OutputSummary, "MinutePriceResult.OutputSummary",
                    VEXO_FIELD(previousDayVariableRatio, "prdy_vrss"),
                    VEXO_FIELD(previousDayVariableRatioSign, "prdy_vrss_sign"),
                    VEXO_FIELD(previousDayDiffRatio, "prdy_ctrt"),
                    VEXO_FIELD(previousDayStockClosingPrice, "stck_prdy_clpr"),
                    VEXO_FIELD(accumulatedVolume, "acml_vol"),
                    VEXO_FIELD(accumulatedTradingAmount, "acml_tr_pbmn"),
                    VEXO_FIELD(htsProductName, "hts_kor_isnm"),
                    VEXO_FIELD(currentStockPrice, "stck_prpr"))
    };

    // One minute candle; also a row of the minute-candle tables.
    struct OutputPrice {
        std::string stockBusinessDate;   // "yyyyMMdd"
        std::string stockConclusionTime; // "HHmmss"
        std::string accumulatedTradingAmount;
        std::string currentStockPrice; // the close of the minute
        std::string stockOpenningPrice;
        std::string highestStockPrice;
        std::string lowestStockPrice;
        std::string conclusionVolume;

        VEXO_RECORD(OutputPrice, "MinutePriceResult.OutputPrice",
                    VEXO_FIELD(stockBusinessDate, "stck_bsop_date"),
                    VEXO_FIELD(stockConclusionTime, "stck_cntg_hour"),
                    VEXO_FIELD(accumulatedTradingAmount, "acml_tr_pbmn"),
                    VEXO_FIELD(currentStockPrice, "stck_prpr"),
                    VEXO_FIELD(stockOpenningPrice, "stck_oprc"),
                    VEXO_FIELD(highestStockPrice, "stck_hgpr"),
                    VEXO_FIELD(lowestStockPrice, "stck_lwpr"),
                    VEXO_FIELD(conclusionVolume, "cntg_vol"))

        // "yyyyMMddHHmmss" for a well-formed candle.
        std::string stockFullDate() const { return stockBusinessDate + stockConclusionTime; }

        static std::vector<std::string> symbols() { return fieldNames<OutputPrice>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };
    std::optional<OutputSummary> output1;
    std::optional<std::vector<OutputPrice>> output2;

    VEXO_RECORD(MinutePriceResult, "MinutePriceResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output1, "output1"),
                VEXO_FIELD(output2, "output2"))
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
    Json body() const;
};

} // namespace Domestic

} // namespace vexo
