#pragma once

// The candle collectors against the fake broker: its minute, period and calendar routes scripted
// per test, with the collecting commands' fixtures (the catalogue, a login, today's row in
// data/holiday.csv), and the candles and file rows the tests compare.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "market_fixture.hpp"
#include "vexome/common/dates.hpp"

namespace vexo::testing {

inline constexpr std::string_view minutePath = "/uapi/domestic-stock/v1/quotations/inquire-time-itemchartprice";
inline constexpr std::string_view periodPath = "/uapi/domestic-stock/v1/quotations/inquire-daily-itemchartprice";
inline constexpr std::string_view calendarPath = "/uapi/domestic-stock/v1/quotations/chk-holiday";
inline constexpr std::string_view minuteHeader = "stockBusinessDate,stockConclusionTime,accumulatedTradingAmount,"
                                                 "currentStockPrice,stockOpenningPrice,highestStockPrice,"
                                                 "lowestStockPrice,conclusionVolume\n";
inline constexpr std::string_view periodHeader =
    "stockBusinessDate,stockClosingPrice,stockOpenningPrice,highestStockPrice,lowestStockPrice,"
    "accumulatedVolume,accumulatedTradingAmount,exDivision,partitionRate,partitionModifiable,"
    "previousDayVariableRatioSign,previousDayVariableRatio,revaluationIssueReason\n";
inline constexpr std::string_view rateLimitLine = R"(brokerRefused("EGW00201", "초당 거래건수를 초과하였습니다."))";

// Writes the file, making its folders first.
void writeFile(const std::filesystem::path& path, std::string_view text);

// Today in Korean time, by the clock in place.
inline std::string koreanToday() { return yyyyMMdd(now()); }

// The times "HHmm00" from `fromHHmm` down, one a minute, `count` of them.
std::vector<std::string> minutesDown(int fromHHmm, int count);
// A minute page of the day with candles at those times, in that order.
std::string minutePage(const std::string& day, const std::vector<std::string>& times);
// A period answer with full candles of these days; `close` marks the values.
std::string periodPage(const std::vector<std::string>& days, const std::string& close = "71500");
// The broker's answer to one request too many in a second: no outputs.
std::string rateLimited();

// The CSV rows the collectors write for those candles.
std::string minuteRow(const std::string& day, const std::string& time);
std::string minuteRows(const std::string& day, const std::vector<std::string>& times);
std::string periodRow(const std::string& day, const std::string& close = "71500", const std::string& volume = "14321456",
                      const std::string& amount = "1023456789012");

// A minute request: the broker's headers, the continuation and the query items in order.
void expectMinuteRequest(const RecordedRequest& request, const std::string& productNo, const std::string& time,
                         bool more);
// A period request for the window of those days.
void expectPeriodRequest(const RecordedRequest& request, const std::string& productNo, const std::string& from,
                         const std::string& to, std::string_view period = "D");

// The console binary, logged in, today's market open.
class CandleConsoleTest : public MarketTest {
protected:
    CandleConsoleTest() {
        storeLogin();
        calendarDay(koreanToday(), true);
    }
};

// The console in this process, on 2024-01-05 at 10:30:15 unless a test moves the clock.
class CandleCollectorTest : public InProcessMarketTest {
protected:
    CandleCollectorTest() { moment = koreanTime("20240105", "103015"); }
};

} // namespace vexo::testing
