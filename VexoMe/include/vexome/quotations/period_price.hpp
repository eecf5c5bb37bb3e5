#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo {

// A plain field: the counterpart of std::optional in records declared for both.
template <class T>
using Required = T;

// Daily, weekly, monthly or yearly candles of a product within a window of dates, with the
// product's current day.
struct PeriodPriceResult : BrokerAnswer {
    struct OutputSummary {
        std::string previousDayVariableRatio;
        std::string previousDayVariableRatioSign;
        std::string previousDayDiffRatio;
        std::string previousDayStockClosingPrice;
        std::string accumulatedVolume;
        std::string accumulatedTradingAmount;
        std::string htsProductName;
        std::string currentStockPrice;
        std::string shortProductCode;
        std::string previousDayVolume;
        std::string maximumStockPrice;
        std::string minimumStockPrice;
        std::string stockOpenningPrice;
        std::string highestStockPrice;
        std::string lowestStockPrice;
        std::string yesterdayStockPrice;
        std::string yesterdayHighestStockPrice;
        std::string yesterdayLowestStockPrice;
        std::string askingPrice;
        std::string biddingPrice;
        std::string previousDayDiffVolume;
        std::string volumeTurnoverRate;
        std::string stockFacePrice;
        std::string listedStockCount;
        std::string capital;
        std::string htsTotalMarketValue;
        std::string per;
        std::string eps;
        std::string pbr;
        std::string totalOutstandingloanRate;

        VEXO_RECORD(OutputSummary, "PeriodPriceResult.OutputSummary",
                    VEXO_FIELD(previousDayVariableRatio, "prdy_vrss"),
                    VEXO_FIELD(previousDayVariableRatioSign, "prdy_vrss_sign"),
                    VEXO_FIELD(previousDayDiffRatio, "prdy_ctrt"),
                    VEXO_FIELD(previousDayStockClosingPrice, "stck_prdy_clpr"),
                    VEXO_FIELD(accumulatedVolume, "acml_vol"),
                    VEXO_FIELD(accumulatedTradingAmount, "acml_tr_pbmn"),
                    VEXO_FIELD(htsProductName, "hts_kor_isnm"),
                    VEXO_FIELD(currentStockPrice, "stck_prpr"),
                    VEXO_FIELD(shortProductCode, "stck_shrn_iscd"),
                    VEXO_FIELD(previousDayVolume, "prdy_vol"),
                    VEXO_FIELD(maximumStockPrice, "stck_mxpr"),
                    VEXO_FIELD(minimumStockPrice, "stck_llam"),
                    VEXO_FIELD(stockOpenningPrice, "stck_oprc"),
                    VEXO_FIELD(highestStockPrice, "stck_hgpr"),
                    VEXO_FIELD(lowestStockPrice, "stck_lwpr"),
                    VEXO_FIELD(yesterdayStockPrice, "stck_prdy_oprc"),
                    VEXO_FIELD(yesterdayHighestStockPrice, "stck_prdy_hgpr"),
                    VEXO_FIELD(yesterdayLowestStockPrice, "stck_prdy_lwpr"),
                    VEXO_FIELD(askingPrice, "askp"),
                    VEXO_FIELD(biddingPrice, "bidp"),
                    VEXO_FIELD(previousDayDiffVolume, "prdy_vrss_vol"),
                    VEXO_FIELD(volumeTurnoverRate, "vol_tnrt"),
                    VEXO_FIELD(stockFacePrice, "stck_fcam"),
                    VEXO_FIELD(listedStockCount, "lstn_stcn"),
                    VEXO_FIELD(capital, "cpfn"),
                    VEXO_FIELD(htsTotalMarketValue, "hts_avls"),
                    VEXO_FIELD(per, "per"),
                    VEXO_FIELD(eps, "eps"),
                    VEXO_FIELD(pbr, "pbr"),
                    VEXO_FIELD(totalOutstandingloanRate, "whol_loan_rmnd_rate"))
    };

    // One complete candle (`Slot` = Required); also a row of the daily and weekly candle tables.
    // With `Slot` = std::optional, the candle as the broker sends it: rows whose keys are missing
    // or null still decode, and `validObject` tells the complete ones from the rest.
    template <template <class> class Slot>
    struct Candle {
        Slot<std::string> stockBusinessDate;
        Slot<std::string> stockClosingPrice;
        Slot<std::string> stockOpenningPrice;
        Slot<std::string> highestStockPrice;
        Slot<std::string> lowestStockPrice;
        Slot<std::string> accumulatedVolume;
        Slot<std::string> accumulatedTradingAmount;
        Slot<ExDivision> exDivision{};
        Slot<std::string> partitionRate;
        Slot<YesNo> partitionModifiable{};
        Slot<std::string> previousDayVariableRatioSign;
        Slot<std::string> previousDayVariableRatio;
        Slot<std::string> revaluationIssueReason;

        static constexpr bool tolerant = !std::is_same_v<Slot<int>, int>;

        VEXO_RECORD(Candle, tolerant ? "PeriodPriceResult.OutputPriceOptional" : "PeriodPriceResult.OutputPrice",
                    VEXO_FIELD(stockBusinessDate, "stck_bsop_date"),
                    VEXO_FIELD(stockClosingPrice, "stck_clpr"),
                    VEXO_FIELD(stockOpenningPrice, "stck_oprc"),
                    VEXO_FIELD(highestStockPrice, "stck_hgpr"),
                    VEXO_FIELD(lowestStockPrice, "stck_lwpr"),
                    VEXO_FIELD(accumulatedVolume, "acml_vol"),
                    VEXO_FIELD(accumulatedTradingAmount, "acml_tr_pbmn"),
                    VEXO_FIELD(exDivision, "flng_cls_code"),
                    VEXO_FIELD(partitionRate, "prtt_rate"),
                    VEXO_FIELD(partitionModifiable, "mod_yn"),
                    VEXO_FIELD(previousDayVariableRatioSign, "prdy_vrss_sign"),
                    VEXO_FIELD(previousDayVariableRatio, "prdy_vrss"),
                    VEXO_FIELD(revaluationIssueReason, "revl_issu_reas"))

        static std::vector<std::string> symbols() { return fieldNames<Candle>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }

        // The complete candle when every field is present (an empty text and the undefined
        // codes count as present), else nothing.
        std::optional<Candle<Required>> validObject() const
            requires tolerant
        {
            using Complete = Candle<Required>;
            return [this]<std::size_t... I>(std::index_sequence<I...>) -> std::optional<Complete> {
                if (!(... && (this->*(fieldAt<I>(fieldsOf<Candle>).member)).has_value())) return std::nullopt;
                Complete candle;
                ((candle.*(fieldAt<I>(fieldsOf<Complete>).member) = *(this->*(fieldAt<I>(fieldsOf<Candle>).member))),
                 ...);
                return candle;
            }(std::make_index_sequence<fieldCount<Candle>>{});
        }
    };

    using OutputPrice = Candle<Required>;
    using OutputPriceOptional = Candle<std::optional>;
    std::optional<OutputSummary> output1;
    std::optional<std::vector<OutputPriceOptional>> output2;

    VEXO_RECORD(PeriodPriceResult, "PeriodPriceResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output1, "output1"),
                VEXO_FIELD(output2, "output2"))
};

namespace Domestic {

// The candles of one product from `startDate` to `endDate` ("yyyyMMdd"); one request, no paging.
struct StockPeriodPriceRequest : TokenRequest<PeriodPriceResult> {
    std::string productNo;
    std::string startDate;
    std::string endDate;
    PeriodDivision period = PeriodDivision::daily;
    PriceType priceType = PriceType::adjusted;

    StockPeriodPriceRequest(Credential credential, std::string accessToken, std::string productNo,
                            std::string startDate, std::string endDate, PeriodDivision period, PriceType priceType);

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-daily-itemchartprice"; }
    HeaderMap header() const;
    Json body() const;
};

} // namespace Domestic

} // namespace vexo
