/*
 * Requests the candles of one product over a span of dates and describes the two-part answer. The
 * constructor stores the choices, bodyItems binds them to query keys, and the period and price
 * type go out as the codes in their tables. The answer holds one optional summary and an optional
 * list of candles, which may be individually incomplete. A reader therefore checks three things in
 * turn: the summary, the list and each candle.
 */
#pragma once

#include <array>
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

// Daily, weekly, monthly or yearly candles of a product within a window of dates, with the
// product's current day.
struct PeriodPriceResult {
    struct OutputSummary {
        // Similar names are told apart by key: stockOpenningPrice reads "stck_oprc", and
        // yesterdayStockPrice reads "stck_prdy_oprc", the same key with the previous-day part
        // added. The previous close is previousDayStockClosingPrice.
        VEXO_RECORD(OutputSummary, "PeriodPriceResult.OutputSummary",
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, previousDayDiffRatio, "prdy_ctrt"),
            (std::string, previousDayStockClosingPrice, "stck_prdy_clpr"),
            (std::string, accumulatedVolume, "acml_vol"),
            (std::string, accumulatedTradingAmount, "acml_tr_pbmn"),
            (std::string, htsProductName, "hts_kor_isnm"),
            (std::string, currentStockPrice, "stck_prpr"),
            (std::string, shortProductCode, "stck_shrn_iscd"),
            (std::string, previousDayVolume, "prdy_vol"),
            (std::string, maximumStockPrice, "stck_mxpr"),
            (std::string, minimumStockPrice, "stck_llam"),
            (std::string, stockOpenningPrice, "stck_oprc"),
            (std::string, highestStockPrice, "stck_hgpr"),
            (std::string, lowestStockPrice, "stck_lwpr"),
            (std::string, yesterdayStockPrice, "stck_prdy_oprc"),
            (std::string, yesterdayHighestStockPrice, "stck_prdy_hgpr"),
            (std::string, yesterdayLowestStockPrice, "stck_prdy_lwpr"),
            (std::string, askingPrice, "askp"),
            (std::string, biddingPrice, "bidp"),
            (std::string, previousDayDiffVolume, "prdy_vrss_vol"),
            (std::string, volumeTurnoverRate, "vol_tnrt"),
            (std::string, stockFacePrice, "stck_fcam"),
            (std::string, listedStockCount, "lstn_stcn"),
            (std::string, capital, "cpfn"),
            (std::string, htsTotalMarketValue, "hts_avls"),
            (std::string, per, "per"),
            (std::string, eps, "eps"),
            (std::string, pbr, "pbr"),
            (std::string, totalOutstandingloanRate, "whol_loan_rmnd_rate"))
    };

    // One candle; also a row of the daily and weekly candle tables. The broker sends candles
    // whose keys may be missing or null: they arrive leniently decoded, and `validObject` tells
    // the complete ones from the rest (an empty text and the undefined codes count as present).
    struct OutputPrice {
        // exDivision and partitionModifiable are decoded into enums while the other fields stay
        // text. For example, "flng_cls_code" with "02" becomes ExDivision::exDividend, and "00"
        // becomes notApplicable, which is not the same as undefined.
        VEXO_RECORD(OutputPrice, "PeriodPriceResult.OutputPrice",
            (std::string, stockBusinessDate, "stck_bsop_date"),
            (std::string, stockClosingPrice, "stck_clpr"),
            (std::string, stockOpenningPrice, "stck_oprc"),
            (std::string, highestStockPrice, "stck_hgpr"),
            (std::string, lowestStockPrice, "stck_lwpr"),
            (std::string, accumulatedVolume, "acml_vol"),
            (std::string, accumulatedTradingAmount, "acml_tr_pbmn"),
            (ExDivision, exDivision, "flng_cls_code"),
            (std::string, partitionRate, "prtt_rate"),
            (YesNo, partitionModifiable, "mod_yn"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, revaluationIssueReason, "revl_issu_reas"))
    };
    using OutputPriceOptional = Lenient<OutputPrice>;

    // The rows of output2 have the lenient type, so a list that is present says nothing about
    // whether its candles are complete; test each with validObject before relying on its fields.
    VEXO_RECORD(PeriodPriceResult, "PeriodPriceResult",
        (BrokerAnswer, answer, flat),
        (std::optional<OutputSummary>, output1, "output1"),
        (std::optional<std::vector<OutputPriceOptional>>, output2, "output2"))
};

namespace Domestic {

// The candles of one product from `startDate` to `endDate` ("yyyyMMdd"); one request, no paging.
struct StockPeriodPriceRequest : TokenRequest<PeriodPriceResult> {
    std::string productNo;
    // Both dates are stored as given, so their format and order are up to the caller.
    std::string startDate;
    std::string endDate;
    PeriodDivision period = PeriodDivision::daily;
    // The period and price type change what a candle means, so rows from requests that differ in
    // either should not be mixed in one series.
    PriceType priceType = PriceType::adjusted;

    // Inside the initialisers the bare names in parentheses mean the parameters, which hide the
    // members. The strings and the credential are moved from, so code added to the body must read
    // the members through this, not the parameters. The base is built first, then the members in
    // declaration order.
    StockPeriodPriceRequest(Credential credential, std::string accessToken, std::string productNo,
                            std::string startDate, std::string endDate, PeriodDivision period, PriceType priceType)
        : TokenRequest(std::move(credential), std::move(accessToken)),
          productNo(std::move(productNo)),
          startDate(std::move(startDate)),
          endDate(std::move(endDate)),
          period(period),
          priceType(priceType) {}

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/inquire-daily-itemchartprice"; }
    HeaderMap header() const;
    // The return type is deduced, so adding an item changes the array's size without touching the
    // signature.
    static constexpr auto bodyItems() {
        using R = StockPeriodPriceRequest;
        // "FID_INPUT_DATE_1" takes the start and "FID_INPUT_DATE_2" the end; exchanging them would
        // reverse the window. For weekly candles at original prices the last two items take the
        // codes "W" and "1".
        return std::to_array<RequestItem<R>>({
            {"FID_COND_MRKT_DIV_CODE", "J"},
            {"FID_INPUT_ISCD", member<&R::productNo>},
            {"FID_INPUT_DATE_1", member<&R::startDate>},
            {"FID_INPUT_DATE_2", member<&R::endDate>},
            {"FID_PERIOD_DIV_CODE", member<&R::period>},
            {"FID_ORG_ADJ_PRC", member<&R::priceType>},
        });
    }
};

} // namespace Domestic

} // namespace vexo
