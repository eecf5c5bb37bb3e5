/*
 * Tests how daily and weekly candles are collected through date windows that step back in time,
 * and how the result is merged into the stored file. After a window with candles the next one ends
 * the day before the oldest of them; after an empty window, the day before that window began. The
 * search ends once enough candles are in, or at an empty answer from the fifth request on. The
 * first group runs the console binary at the real time, so times of day are masked; the second
 * sets the clock to 15:00 and checks exact times, counts and pauses.
 */
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "candle_fixture.hpp"
#include "vexome/common/files.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// A plain 24 hours, for stepping from day to day at an unchanged time of day.
constexpr auto day = std::chrono::hours(24);
constexpr char dayFile[] = "data/005930/day/candle-day-250.csv";

// The lines with every time of day replaced by "T": the console's runs start at any moment.
Lines withoutTimes(const Lines& lines) {
    // Both times on a window line are masked, while the dates stay and are compared. Being static,
    // the pattern is compiled once.
    static const std::regex time("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    Lines masked;
    for (const auto& line : lines) masked.push_back(std::regex_replace(line, time, "T"));
    return masked;
}

std::string daysBefore(Date date, int days) { return yyyyMMdd(date - day * days); }

// "2024-01-02" for "20240102".
std::string dashed(const std::string& yyyyMMdd) {
    return yyyyMMdd.substr(0, 4) + "-" + yyyyMMdd.substr(4, 2) + "-" + yyyyMMdd.substr(6, 2);
}

// ---------------------------------------------------------------------------------------------
// The console binary.

class PeriodCandleCommandTest : public CandleConsoleTest {
protected:
    // Both days are part of the window, so 99 days between them cover 100 dates.
    struct Window {
        std::string from, to;
    };
    // The empty windows searched after one ending on `end`: each ends the day before the one
    // after it began, and spans 99 days.
    static std::vector<Window> windowsBefore(const Window& window, int count) {
        // The given window comes first, so the result holds count + 1 windows. After one from
        // 20230925 to 20240102, the next ends on 20230924 and begins 99 days earlier, on 20230617.
        std::vector<Window> windows{window};
        // Noon is only a foothold for the date arithmetic; just the dates go into the result.
        Date start = *dateFrom(window.from, "120000");
        for (int i = 0; i < count; ++i) {
            const Date end = start - day;
            start = end - day * 99;
            windows.push_back({yyyyMMdd(start), yyyyMMdd(end)});
        }
        return windows;
    }
    static std::string windowLine(const Window& window) {
        return "daily price 005930 from " + dashed(window.from) + " T to " + dashed(window.to) + " T";
    }
};

TEST_F(PeriodCandleCommandTest, WindowsStepBackFromTheOldestCandleAndThroughEmptyWindows) {
    // The last answer repeats, so each request after the first gets an empty page.
    answerSequence(periodPath, {periodPage({"20240105", "20240104", "20240103"}), periodPage({})});
    const Date started = now();
    Lines lines = withoutTimes(commandLines(console({"candle", "day", "005930"})));

    // The first window ends now; the second the day before the oldest candle; then four in all
    // are asked in vain.
    const Window first{daysBefore(started, 99), yyyyMMdd(started)};
    // The oldest candle is of 20240103, so the next window ends on 20240102. It and the three
    // before it make four empty windows, and with the first request five in all.
    const std::vector<Window> later = windowsBefore({daysBefore(*dateFrom("20240102", "120000"), 99), "20240102"}, 3);
    Lines expected{windowLine(first), "next: 20240103"};
    for (const Window& window : later) expected.push_back(windowLine(window));
    expected.insert(expected.end(), {"daily price finished", "wrote candle-day-250.csv with 3", "DONE true 005930"});
    EXPECT_EQ(lines, expected);

    auto requests = broker.requestsTo(periodPath);
    ASSERT_EQ(requests.size(), 5u);
    expectPeriodRequest(requests[0], "005930", first.from, first.to);
    for (std::size_t i = 0; i < later.size(); ++i)
        expectPeriodRequest(requests[i + 1], "005930", later[i].from, later[i].to);
    EXPECT_EQ(fileText(dayFile), std::string(periodHeader) + periodRow("20240105") + periodRow("20240104") +
                                     periodRow("20240103"));
}

TEST_F(PeriodCandleCommandTest, FiveEmptyWindowsEndTheSearch) {
    answerSequence(periodPath, {periodPage({})});
    const Date started = now();
    Lines lines = withoutTimes(commandLines(console({"candle", "day"})));
    Lines expected;
    // The first window and four more make the five. With nothing found, no file is written and the
    // product is reported as false.
    for (const Window& window : windowsBefore({daysBefore(started, 99), yyyyMMdd(started)}, 4))
        expected.push_back(windowLine(window));
    expected.insert(expected.end(), {"daily price finished", "No price items", "DONE false 005930"});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(broker.requestsTo(periodPath).size(), 5u);
    EXPECT_FALSE(fs::exists(dayFile));
}

TEST_F(PeriodCandleCommandTest, NewCandlesReplaceTheStoredOnesOfTheirDaysAndTheRestStays) {
    struct Case {
        std::string name;
        std::string stored; // rows
        std::vector<std::string> fetched;
        std::string expected; // rows
    };
    // Stored rows carry the close 1 and fetched ones 2, so the expected text shows which source
    // each day came from. A day present in both takes the fetched row, and the file comes out
    // newest first even where the stored rows were not.
    const Case cases[] = {
        {"replace and keep", periodRow("20240105", "1") + periodRow("20231201", "1"), {"20240105", "20240104"},
         periodRow("20240105", "2") + periodRow("20240104", "2") + periodRow("20231201", "1")},
        {"stored out of order", periodRow("20231201", "1") + periodRow("20240103", "1"), {"20240104"},
         periodRow("20240104", "2") + periodRow("20240103", "1") + periodRow("20231201", "1")},
        {"month boundary", periodRow("20231229", "1"), {"20240102", "20231228"},
         periodRow("20240102", "2") + periodRow("20231229", "1") + periodRow("20231228", "2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dayFile, std::string(periodHeader) + c.stored);
        answerSequence(periodPath, {periodPage(c.fetched, "2"), periodPage({})});
        Lines lines = commandLines(console({"candle", "day", "005930"}));
        ASSERT_GE(lines.size(), 2u);
        // The line counts the fetched candles, not the rows of the merged file: the first case
        // reports 2 and leaves 3.
        EXPECT_EQ(lines[lines.size() - 2], "wrote candle-day-250.csv with " + std::to_string(c.fetched.size()));
        EXPECT_EQ(fileText(dayFile), std::string(periodHeader) + c.expected);
    }
}

TEST_F(PeriodCandleCommandTest, PeriodFilesAreNeverLocalized) {
    writeFile("data/localized-names.csv", "fieldName,localizedName\nstockBusinessDate,영업일자\n");
    answerSequence(periodPath, {periodPage({"20240105"}), periodPage({})});
    // Localization is switched on in the same session as the collection, and the header must still
    // keep its field names.
    Lines lines = commandLines(interactive({"localize on", "candle week 005930"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "DONE true 005930");
    EXPECT_EQ(fileText("data/005930/week/candle-week-42.csv"), std::string(periodHeader) + periodRow("20240105"));
    for (const auto& request : broker.requestsTo(periodPath)) EXPECT_EQ(request.queryItem("FID_PERIOD_DIV_CODE"), "W");
}

TEST_F(PeriodCandleCommandTest, AllResumesFromTheNewestStoredCandleOnTheExactWordOnly) {
    const std::string today = koreanToday();
    const std::string threeDaysAgo = daysBefore(now(), 3);
    // Three products, three outcomes: 005930 has today's candle and is skipped, 000660 is three
    // days behind, and 066570 has no file and is collected from scratch.
    writeFile("data/005930/day/candle-day-250.csv", std::string(periodHeader) + periodRow(today));
    writeFile("data/000660/day/candle-day-250.csv", std::string(periodHeader) + periodRow(threeDaysAgo));
    // Four candles are at least the days since then, rounded up.
    answerSequence(periodPath, {periodPage({today, daysBefore(now(), 1), daysBefore(now(), 2), threeDaysAgo}), periodPage({})});

    Lines done;
    for (const auto& line : commandLines(console({"candle", "day", "all", "resume"})))
        if (line.starts_with("DONE") || line == "FINISHED") done.push_back(line);
    EXPECT_EQ(done, (Lines{"DONE true 000660", "DONE skipped 005930", "DONE false 066570", "FINISHED"}));
    auto requests = broker.requestsTo(periodPath);
    // One request brings 000660 its four candles; 066570 then meets five empty windows.
    ASSERT_EQ(requests.size(), 6u);
    expectPeriodRequest(requests[0], "000660", threeDaysAgo, today);
    EXPECT_EQ(requests[1].queryItem("FID_INPUT_DATE_1"), daysBefore(now(), 99));
    // The header and four rows, as the fetched candle of three days ago replaced the stored one.
    EXPECT_EQ(fileLines("data/000660/day/candle-day-250.csv").size(), 5u);

    // In capitals it is no resume: every product is collected afresh.
    broker.server().clearRequests();
    answerSequence(periodPath, {periodPage({})});
    done.clear();
    for (const auto& line : commandLines(console({"candle", "day", "all", "RESUME"})))
        if (line.starts_with("DONE")) done.push_back(line);
    EXPECT_EQ(done, (Lines{"DONE false 000660", "DONE false 005930", "DONE false 066570"}));
    // Three products with five empty windows each.
    EXPECT_EQ(broker.requestsTo(periodPath).size(), 15u);
}

TEST_F(PeriodCandleCommandTest, WeeksResumeWithFiftyTwoCandlesAlways) {
    const std::string fiveWeeksAgo = daysBefore(now(), 35);
    writeFile("data/000660/week/candle-week-42.csv", std::string(periodHeader) + periodRow(fiveWeeksAgo));
    std::vector<std::string> weeks;
    // 51 weeks are one short of the 52 wanted, so a second page is asked for, although five weeks
    // would close the gap. The candle of that page is also the sixth of the first, yet it counts,
    // and the total is 52.
    for (int i = 0; i < 51; ++i) weeks.push_back(daysBefore(now(), 7 * i));
    answerSequence(periodPath, {periodPage(weeks), periodPage({fiveWeeksAgo}), periodPage({})});
    Lines lines = commandLines(console({"candle", "week", "all", "resume"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "wrote candle-week-42.csv with 52"), lines.end());
    auto requests = broker.requestsTo(periodPath);
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].queryItem("FID_INPUT_DATE_1"), fiveWeeksAgo);
    EXPECT_EQ(requests[0].queryItem("FID_PERIOD_DIV_CODE"), "W");
}

TEST_F(PeriodCandleCommandTest, ProductNumbersThatCannotNameAFileAreRefusedBeforeAsking) {
    EXPECT_EQ(commandLines(console({"candle", "day", "00/593"})),
              (Lines{"invalidPathPart(\"product number\", \"00/593\")", "DONE false 00/593"}));
    // The extra word changes nothing: the product number is still what gets refused.
    EXPECT_EQ(commandLines(console({"candle", "week", "0.5", "extra"})),
              (Lines{"invalidPathPart(\"product number\", \"0.5\")", "DONE false 0.5"}));
    EXPECT_TRUE(broker.requestsTo(periodPath).empty());
}

// ---------------------------------------------------------------------------------------------
// The collector in this process: a fixed clock, no pauses waited for.

class PeriodCandleCollectorTest : public CandleCollectorTest {
protected:
    // Runs after the base class's constructor and so replaces its 10:30:15.
    PeriodCandleCollectorTest() { moment = koreanTime("20240105", "150000"); }

    // Only 005930 in the catalogue.
    void onlyOneProduct() {
        // With a single product, the requests counted in a run over all products are those of
        // 005930.
        writeFile("data/shop-products.csv", "baseDate,shortCode,isinCode,marketCategory,itemName,corporationNo\n"
                                            "20240102,005930,KR7005930003,KOSPI,삼성전자,1301110006246\n");
    }
};

TEST_F(PeriodCandleCollectorTest, WindowsAreNinetyNinePeriodsAndEachAnswerWithRowsIsPaced) {
    // Five candles are wanted. The first page brings three, so a second window is asked for; that
    // makes six, and all six are written, not cut to five.
    answerSequence(periodPath, {periodPage({"20240105", "20240104", "20240103"}), periodPage({"20240102", "20231229", "20231228"})});
    EXPECT_TRUE(app().getCandle("005930", PeriodDivision::daily, 5, std::nullopt));
    EXPECT_EQ(takeLines(), (Lines{"daily price 005930 from 2023-09-28 15:00:00 to 2024-01-05 15:00:00",
                                  "next: 20240103",
                                  "daily price 005930 from 2023-09-25 15:00:00 to 2024-01-02 15:00:00",
                                  "daily price finished", "wrote candle-day-250.csv with 6"}));
    EXPECT_EQ(pauses, std::vector<std::chrono::nanoseconds>(2, 52'631'578ns));

    broker.server().clearRequests();
    pauses.clear();
    answerSequence(periodPath, {periodPage({"20240105"})});
    // The same 99 periods in weeks are 693 days, which lead from 2024-01-05 back to 2022-02-11.
    EXPECT_TRUE(app().getCandle("005930", PeriodDivision::weekly, 1, std::nullopt));
    EXPECT_EQ(takeLines(), (Lines{"weekly price 005930 from 2022-02-11 15:00:00 to 2024-01-05 15:00:00",
                                  "weekly price finished", "wrote candle-week-42.csv with 1"}));
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_FALSE(app().currentCandleShortCode);
}

TEST_F(PeriodCandleCollectorTest, MonthsAndYearsHaveNoFileAndAreNotAskedFor) {
    for (PeriodDivision period : {PeriodDivision::monthly, PeriodDivision::yearly}) {
        // Refused before anything else happens: no request goes out and not even the product's
        // folder is made.
        EXPECT_FALSE(app().getCandle("005930", period, 10, std::nullopt));
        EXPECT_EQ(takeLines(), Lines{"No candle file for " + std::string(description(period)) + " candles"});
    }
    EXPECT_TRUE(broker.requestsTo(periodPath).empty());
    EXPECT_FALSE(fs::exists("data/005930"));
}

TEST_F(PeriodCandleCollectorTest, TheFifthRequestOrAnyLaterEndsTheSearchWhenEmpty) {
    struct Case {
        std::string answers; // R: a candle, E: none; the last repeats
        std::int64_t count;
        std::size_t requests;
        std::size_t pauses;
    };
    // An empty answer before the fifth request does not end the search; from the fifth on, the
    // first empty one does. EREEE thus stops at five and RRRRRRRE at eight, while RRRRRRE stops at
    // six because six candles were wanted. A pause follows each answer with candles and also the
    // empty one that ends the search: REEEE gives 1 + 1 = 2, and E alone gives 1.
    const Case cases[] = {
        {"E", 250, 5, 1},     {"RRRRE", 250, 5, 5}, {"REEEE", 250, 5, 2},
        {"EREEE", 250, 5, 2}, {"RRRRRRE", 6, 6, 6},  {"RRRRRRRE", 250, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        broker.server().clearRequests();
        pauses.clear();
        std::vector<std::string> bodies;
        // One candle to a page, so the number of R answers met is the number of candles collected.
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            bodies.push_back(c.answers[i] == 'R' ? periodPage({"202312" + std::to_string(10 + i)}) : periodPage({}));
        answerSequence(periodPath, bodies);
        app().getCandle("005930", PeriodDivision::daily, c.count, std::nullopt);
        EXPECT_EQ(broker.requestsTo(periodPath).size(), c.requests);
        EXPECT_EQ(pauses.size(), c.pauses);
        // Takes the printed lines away so that they do not run into the next case.
        takeLines();
    }
}

TEST_F(PeriodCandleCollectorTest, ARefusalEndsTheCollectionWithoutWritingOrPausing) {
    writeFile(dayFile, std::string(periodHeader) + periodRow("20231201"));
    // The first page succeeds and is paced, hence the one pause. Its candle is dropped with the
    // refusal, and the stored file keeps its single row.
    answerSequence(periodPath, {periodPage({"20240105"}), rateLimited()});
    EXPECT_FALSE(app().getCandle("005930", PeriodDivision::daily, 250, std::nullopt));
    Lines lines = takeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string(rateLimitLine));
    EXPECT_EQ(broker.requestsTo(periodPath).size(), 2u);
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_EQ(fileText(dayFile), std::string(periodHeader) + periodRow("20231201"));
}

TEST_F(PeriodCandleCollectorTest, ResumingAsksForTheDaysSinceTheNewestStoredCandle) {
    struct Case {
        std::string name;
        std::string stored;
        std::string firstDay;
        std::size_t requests;
    };
    const Case cases[] = {
        // 2024-01-02 09:00 to 2024-01-05 15:00 is 3.25 days: four candles.
        {"with trades", periodRow("20240102"), "20240102", 4},
        // A day without trades is taken as the day before: 4.25 days, five candles.
        {"without trades", periodRow("20240102", "71500", "0", "0"), "20240101", 5},
    };
    onlyOneProduct();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        broker.server().clearRequests();
        writeFile(dayFile, std::string(periodHeader) + c.stored);
        std::vector<std::string> bodies;
        // One candle a page makes the number of requests equal to the number of candles wanted;
        // ten pages are more than either case needs.
        for (int i = 0; i < 10; ++i) bodies.push_back(periodPage({"202312" + std::to_string(20 + i)}));
        answerSequence(periodPath, bodies);
        app().onCandleDayAll({"resume"});
        auto requests = broker.requestsTo(periodPath);
        ASSERT_EQ(requests.size(), c.requests);
        EXPECT_EQ(requests[0].queryItem("FID_INPUT_DATE_1"), c.firstDay);
        EXPECT_EQ(takeLines().back(), "FINISHED");
    }

    // A header without rows gives nothing to resume from.
    broker.server().clearRequests();
    writeFile(dayFile, std::string(periodHeader));
    EXPECT_EQ(VexoConsole::getLatestDateFromCandle("005930", PeriodDivision::daily), std::nullopt);

    // Only the newest row is read: one damaged further down does not hide a collected today.
    writeFile(dayFile, std::string(periodHeader) + periodRow("20240105") + "20231201,1,2\n");
    app().onCandleDayAll({"resume"});
    // Skipped because the newest stored day, 20240105, is the day on the clock.
    EXPECT_EQ(takeLines(), (Lines{"DONE skipped 005930", "FINISHED"}));
    EXPECT_TRUE(broker.requestsTo(periodPath).empty());

    // A newest candle of today is nothing to collect.
    broker.server().clearRequests();
    writeFile(dayFile, std::string(periodHeader) + periodRow("20240105"));
    app().onCandleDayAll({"resume"});
    EXPECT_EQ(takeLines(), (Lines{"DONE skipped 005930", "FINISHED"}));
    EXPECT_TRUE(broker.requestsTo(periodPath).empty());
}

} // namespace
} // namespace vexo::testing
