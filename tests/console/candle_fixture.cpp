/*
 * Builds the fake broker's answers and, from the same days and times, the CSV rows a collector
 * should make of them, and checks the requests recorded on the way. A test scripts pages with the
 * page builders, runs a collection and compares the file with the row builders' text. The fixed
 * values in the rows must therefore agree with the sample candles that the pages are made from;
 * change one side and the other has to follow.
 */
#include "candle_fixture.hpp"

#include <cstdio>

#include "quotations/sample_answers.hpp"

namespace vexo::testing {

void writeFile(const std::filesystem::path& path, std::string_view text) {
    // A bare file name has no parent, and there is then no folder to make.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    writeText(path, text);
}

std::vector<std::string> minutesDown(int fromHHmm, int count) {
    std::vector<std::string> times;
    // Counting in minutes since midnight makes the step over the hour plain: 1000 becomes 600, and
    // the next, 599, prints as 095900. The count must not run past midnight; minutesDown(9, 10)
    // ends exactly at 000000.
    int minutes = fromHHmm / 100 * 60 + fromHHmm % 100;
    for (int i = 0; i < count; ++i, --minutes) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d00", minutes / 60, minutes % 60);
        times.emplace_back(text);
    }
    return times;
}

std::string minutePage(const std::string& day, const std::vector<std::string>& times) {
    // Starting from an array keeps a page without candles an empty list; a default json value
    // would be null.
    json candles = json::array();
    for (const auto& time : times) {
        json candle = minuteCandle(time);
        candle["stck_bsop_date"] = day;
        candles.push_back(std::move(candle));
    }
    return brokerAnswer({{"output1", minuteSummary()}, {"output2", candles}});
}

std::string periodPage(const std::vector<std::string>& days, const std::string& close) {
    json candles = json::array();
    for (const auto& day : days) {
        json candle = periodCandle(day);
        candle["stck_clpr"] = close;
        candles.push_back(std::move(candle));
    }
    return brokerAnswer({{"output2", candles}});
}

std::string rateLimited() { return brokerRefusal("EGW00201", "초당 거래건수를 초과하였습니다."); }

std::string minuteRow(const std::string& day, const std::string& time) {
    return day + "," + time + ",1023456789012,71500,71600,71700,71400,35210\n";
}

std::string minuteRows(const std::string& day, const std::vector<std::string>& times) {
    std::string rows;
    for (const auto& time : times) rows += minuteRow(day, time);
    return rows;
}

std::string periodRow(const std::string& day, const std::string& close, const std::string& volume,
                      const std::string& amount) {
    // The comma at the end leaves the thirteenth column, revaluationIssueReason, empty.
    return day + "," + close + ",71900,72100,71200," + volume + "," + amount + ",00,0.00,N,5,-400,\n";
}

void expectMinuteRequest(const RecordedRequest& request, const std::string& productNo, const std::string& time,
                         bool more) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, minutePath);
    EXPECT_EQ(request.header("tr_id"), "FHKST03010200");
    // The first page's single blank arrives trimmed, or not at all.
    if (more) {
        EXPECT_EQ(request.header("tr_cont"), "N");
    } else {
        EXPECT_EQ(request.header("tr_cont").value_or("").find_first_not_of(' '), std::string::npos);
    }
    EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"},
                                         {"FID_ETC_CLS_CODE", ""},
                                         {"FID_INPUT_HOUR_1", time},
                                         {"FID_INPUT_ISCD", productNo},
                                         {"FID_PW_DATA_INCU_YN", "N"}}));
}

void expectPeriodRequest(const RecordedRequest& request, const std::string& productNo, const std::string& from,
                         const std::string& to, std::string_view period) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, periodPath);
    EXPECT_EQ(request.header("tr_id"), "FHKST03010100");
    // Period requests go back by moving the date window, so no continuation header is expected,
    // even after the first answer.
    EXPECT_FALSE(request.header("tr_cont"));
    EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"},
                                         {"FID_INPUT_DATE_1", from},
                                         {"FID_INPUT_DATE_2", to},
                                         {"FID_INPUT_ISCD", productNo},
                                         {"FID_ORG_ADJ_PRC", "0"},
                                         {"FID_PERIOD_DIV_CODE", std::string(period)}}));
}

} // namespace vexo::testing
