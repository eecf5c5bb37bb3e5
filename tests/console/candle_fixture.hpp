#pragma once

// The candle collectors against the fake broker: its minute, period and calendar routes scripted
// per test, the three-product catalogue, a login, and today's row in data/holiday.csv. The
// in-process form also replaces the pause, the clock and the output, so that the collectors run
// without waiting, at a fixed moment, and their lines can be read back.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "console.hpp"
#include "console_fixture.hpp"
#include "vexome/common/dates.hpp"

namespace vexo::testing {

// Writes the file, making its folders first.
void writeFile(const std::filesystem::path& path, std::string_view text);

class CandleConsoleTest : public ConsoleTest {
public:
    using Lines = std::vector<std::string>;
    using json = nlohmann::json;

    static constexpr std::string_view minutePath = "/uapi/domestic-stock/v1/quotations/inquire-time-itemchartprice";
    static constexpr std::string_view periodPath = "/uapi/domestic-stock/v1/quotations/inquire-daily-itemchartprice";
    static constexpr std::string_view calendarPath = "/uapi/domestic-stock/v1/quotations/chk-holiday";
    static constexpr std::string_view minuteHeader = "stockBusinessDate,stockConclusionTime,accumulatedTradingAmount,"
                                                     "currentStockPrice,stockOpenningPrice,highestStockPrice,"
                                                     "lowestStockPrice,conclusionVolume\n";
    static constexpr std::string_view periodHeader =
        "stockBusinessDate,stockClosingPrice,stockOpenningPrice,highestStockPrice,lowestStockPrice,"
        "accumulatedVolume,accumulatedTradingAmount,exDivision,partitionRate,partitionModifiable,"
        "previousDayVariableRatioSign,previousDayVariableRatio,revaluationIssueReason\n";

protected:
    // Logged in, with the catalogue and today's market day open (or closed) in the calendar.
    CandleConsoleTest();
    void setTodayOpen(bool open);

public:
    // The times "HHmm00" from `fromHHmm` down, one a minute, `count` of them.
    static std::vector<std::string> minutesDown(int fromHHmm, int count);
    // A minute page of the day with candles at those times, in that order.
    static std::string minutePage(const std::string& day, const std::vector<std::string>& times);
    static std::string refusal(); // a rate limit: no outputs
    // A period answer with full candles of these days; `close` marks the values.
    static std::string periodPage(const std::vector<std::string>& days, const std::string& close = "71500");
    static json periodCandle(const std::string& day, const std::string& close = "71500");

    // The CSV rows the collectors write for those candles.
    static std::string minuteRow(const std::string& day, const std::string& time);
    static std::string minuteRows(const std::string& day, const std::vector<std::string>& times);
    static std::string periodRow(const std::string& day, const std::string& close = "71500",
                                 const std::string& volume = "14321456", const std::string& amount = "1023456789012");

protected:
    void answerMinutes(const std::vector<std::string>& bodies);
    void answerPeriods(const std::vector<std::string>& bodies);
    std::vector<RecordedRequest> minuteRequests() const { return broker.requestsTo(minutePath); }
    std::vector<RecordedRequest> periodRequests() const { return broker.requestsTo(periodPath); }

public:
    // A minute request: the broker's headers, the continuation and the query items in order.
    static void expectMinuteRequest(const RecordedRequest& request, const std::string& productNo,
                                    const std::string& time, bool more);
    // A period request for the window of those days.
    static void expectPeriodRequest(const RecordedRequest& request, const std::string& productNo,
                                    const std::string& from, const std::string& to, std::string_view period = "D");

    static std::string today() { return yyyyMMdd(now()); }
};

// The same, with the console in this process.
class CandleCollectorTest : public CandleConsoleTest {
protected:
    CandleCollectorTest();
    ~CandleCollectorTest() override;

    // Made on first use, at the fixed moment, after the test has laid out its files.
    VexoConsole& app();
    // The lines printed since the last call.
    Lines takeLines();

    // The fixed moment: "yyyyMMdd", "HHmmss" in Korean time.
    void setClock(const std::string& day, const std::string& time);

    std::vector<std::chrono::nanoseconds> pauses;

private:
    Date moment;
    std::unique_ptr<VexoConsole> made;
    Lines lines;
};

} // namespace vexo::testing
