/*
 * Tests how the minutes of one day are collected page by page, from the newest candle back to
 * 09:00. Each test scripts the fake broker, runs a collection, and compares the printed lines, the
 * recorded requests or the CSV file left behind. The first group starts the console binary, where
 * the start time can only be bounded; the second calls the collector in this process, where the
 * clock is set by hand and pauses are recorded instead of waited for. Requests and pauses pile up
 * within a test, so loops that count them per case clear them first.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "candle_fixture.hpp"
#include "minute_page_limit.hpp"
#include "quotations/quotation_fixture.hpp"
#include "support/ended_process.hpp"
#include "support/scoped_replacement.hpp"
#include "vexome/common/files.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// The first list is taken by value, so the caller's own stays as it was.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---------------------------------------------------------------------------------------------
// The console binary.

class MinuteCandleCommandTest : public CandleConsoleTest {
protected:
    // The first line of a collection names the moment it began; it must lie within the run.
    static void expectStartLine(const std::string& line, const std::string& productNo, const std::string& before,
                                const std::string& after) {
        // The moment is cut out from between this prefix and the six characters of " false". Its
        // fields have a fixed width and run from year to second, so comparing the text compares
        // the time.
        const std::string prefix = "minute price " + productNo + " from ";
        ASSERT_TRUE(line.starts_with(prefix) && line.ends_with(" false")) << line;
        const std::string moment = line.substr(prefix.size(), line.size() - prefix.size() - 6);
        EXPECT_LE(before, moment);
        EXPECT_LE(moment, after);
    }
};

TEST_F(MinuteCandleCommandTest, PagesBackToNineOClockOfTheDayTheBrokerAnswersFor) {
    // Before the opening the broker answers with the last business day: the search moves there.
    const auto first = minutesDown(1029, 30);
    const auto second = minutesDown(959, 60);
    // The first page ends at 10:00, so the next request asks for 09:59; the second page reaches
    // 09:00 and ends the search, giving 30 + 60 = 90 rows.
    answerSequence(minutePath, {minutePage("20240105", first), minutePage("20240105", second)});
    const std::string before = yyyyMMdd_HHmmss_forTime(now());
    Lines lines = commandLines(console({"candle", "005930"}));
    const std::string after = yyyyMMdd_HHmmss_forTime(now());

    ASSERT_EQ(lines.size(), 7u);
    expectStartLine(lines[0], "005930", before, after);
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
              (Lines{"next: 20240105", "next: 100000 / 10 0 0", "minute price 005930 from 2024-01-05 09:59:00 true",
                     "next: 090000 / 9 0 0", "minute price finished", "wrote candle-20240105.csv with 90"}));

    auto requests = broker.requestsTo(minutePath);
    ASSERT_EQ(requests.size(), 2u);
    // The last 14 characters are the eight of HH:mm:ss and the six of " false". Without the colons
    // this is the time the first request must have carried.
    const std::string firstTime = lines[0].substr(lines[0].size() - 14, 8);
    expectMinuteRequest(requests[0], "005930", firstTime.substr(0, 2) + firstTime.substr(3, 2) + firstTime.substr(6, 2),
                        false);
    expectMinuteRequest(requests[1], "005930", "095900", true);
    EXPECT_EQ(fileText("data/005930/min/candle-20240105.csv"),
              std::string(minuteHeader) + minuteRows("20240105", joined(first, second)));
}

// A run killed while writing leaves its temporary file in the day folder; the next run that
// writes there removes it, and keeps that of a process still running.
TEST_F(MinuteCandleCommandTest, TheWriteRemovesWhatAKilledRunLeftInTheFolder) {
    // The number after "tmp-" is a process id: here one that has ended, in the next name this
    // test's own, which is still running.
    const std::string stale = "data/005930/min/.candle-20240104.csv.tmp-" + std::to_string(endedProcessId()) + "-0";
    const std::string running = "data/005930/min/.candle-20240104.csv.tmp-" + std::to_string(::getpid()) + "-0";
    writeFile(stale, "half a table");
    writeFile(running, "half a table");
    answerSequence(minutePath, {minutePage("20240105", minutesDown(1029, 30)), minutePage("20240105", minutesDown(959, 60))});
    ASSERT_FALSE(commandLines(console({"candle", "005930"})).empty());
    EXPECT_TRUE(fs::exists("data/005930/min/candle-20240105.csv"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running));
}

TEST_F(MinuteCandleCommandTest, OverlappingPagesAreKeptTwiceAndTheFileFollowsTheLocalization) {
    writeFile("data/localized-names.csv", "fieldName,localizedName\nstockBusinessDate,영업일자\n");
    // The second page begins at 10:00 although 09:59 was asked for, so 100000 comes twice and the
    // count is 10 + 61 = 71.
    answerSequence(minutePath, {minutePage("20240105", minutesDown(1009, 10)), minutePage("20240105", minutesDown(1000, 61))});
    Lines lines = commandLines(interactive({"localize on", "candle 000660"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "wrote candle-20240105.csv with 71");
    std::vector<std::string> times = minutesDown(1009, 10);
    times.push_back("100000");
    times = joined(times, minutesDown(959, 60));
    // Only stockBusinessDate has a localized name, so the other columns keep their field names in
    // the header.
    const std::string localizedHeader = "영업일자" + std::string(minuteHeader).substr(std::string("stockBusinessDate").size());
    EXPECT_EQ(fileText("data/000660/min/candle-20240105.csv"), localizedHeader + minuteRows("20240105", times));
}

TEST_F(MinuteCandleCommandTest, AnEmptyFirstPageWritesNothing) {
    answerSequence(minutePath, {minutePage("20240105", {})});
    // No product is named on the command line; the expected lines show 005930 being taken.
    Lines lines = commandLines(console({"candle"}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("minute price 005930 from ")) << lines[0];
    EXPECT_EQ(lines[1], "minute price finished");
    EXPECT_EQ(lines[2], "No price items");
    EXPECT_EQ(broker.requestsTo(minutePath).size(), 1u);
    EXPECT_FALSE(fs::exists("data/005930/min/candle-20240105.csv"));
}

TEST_F(MinuteCandleCommandTest, AFailingPageKeepsTheStoredFileAndAsksNoFurther) {
    struct Case {
        std::string name;
        ScriptedAnswer second;
        std::string error;
    };
    const Case cases[] = {
        {"refusal", ScriptedAnswer{200, rateLimited()}, std::string(rateLimitLine)},
        {"not JSON", ScriptedAnswer{500, "busy", "text/plain"}, "httpStatus(500, \"The answer is not JSON.\")"},
    };
    // 390 minutes down from 15:29 end at 09:00: a whole day's file, which a collection broken off
    // halfway must not replace.
    const std::string stored = std::string(minuteHeader) + minuteRows("20240105", minutesDown(1529, 390));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        broker.server().clearRequests();
        writeFile("data/005930/min/candle-20240105.csv", stored);
        ScriptedAnswer first{200, minutePage("20240105", minutesDown(1029, 30))};
        first.charset = "UTF-8";
        // A third, good page stands ready, so a collector that carried on after the error would
        // show as a third request.
        broker.server().answerSequence(std::string(minutePath), {first, c.second, first});
        Lines lines = commandLines(console({"candle", "005930"}));
        // The five lines are the start, the day, the oldest time of the first page, the second
        // request and its error.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[3], "minute price 005930 from 2024-01-05 09:59:00 true");
        EXPECT_EQ(lines[4], c.error);
        EXPECT_EQ(broker.requestsTo(minutePath).size(), 2u);
        EXPECT_EQ(fileText("data/005930/min/candle-20240105.csv"), stored);
    }
}

TEST_F(MinuteCandleCommandTest, ProductNumbersThatCannotNameAFileAreRefusedBeforeAsking) {
    // The slash would split the name into two folders, the dots mean the parent folder, and the
    // last has full-width digits.
    for (const std::string productNo : {"00/593", "..", "００５９３０"}) {
        EXPECT_EQ(commandLines(console({"candle", productNo})),
                  Lines{"invalidPathPart(\"product number\", \"" + productNo + "\")"});
    }
    EXPECT_TRUE(broker.requestsTo(minutePath).empty());
    // This is the folder that 00/593 would have made.
    EXPECT_FALSE(fs::exists("data/00"));
}

TEST_F(MinuteCandleCommandTest, CandleAllOnAHolidayAsksNothing) {
    // Marks as closed the day that the fixture's constructor marked as open.
    calendarDay(koreanToday(), false);
    EXPECT_EQ(commandLines(console({"candle", "all"})),
              (Lines{"DONE today is holiday", "DONE today is holiday", "DONE today is holiday", "FINISHED"}));
    EXPECT_TRUE(broker.requestsTo(minutePath).empty());
    // Whether today is open is read from the stored calendar row, so even the calendar route stays
    // unasked.
    EXPECT_TRUE(broker.requestsTo(calendarPath).empty());
}

TEST_F(MinuteCandleCommandTest, CandleAllResumesOnlyOnTheOneWordResume) {
    // 005930 has a complete file of today; the others have none.
    writeFile("data/005930/min/candle-" + koreanToday() + ".csv",
              std::string(minuteHeader) + minuteRows(koreanToday(), minutesDown(904, 5)));
    // An empty page ends a product after one request and writes no file, so one case leaves
    // nothing for the next to resume from.
    answerSequence(minutePath, {minutePage(koreanToday(), {})});
    struct Case {
        std::vector<std::string> words;
        Lines done;
    };
    // The word works in capitals too, but only when it stands alone. The product with today's file
    // is then passed over without a DONE line.
    const Case cases[] = {
        {{"resume"}, {"DONE false 000660", "DONE false 066570", "FINISHED"}},
        {{"RESUME"}, {"DONE false 000660", "DONE false 066570", "FINISHED"}},
        {{"resume", "now"}, {"DONE false 000660", "DONE false 005930", "DONE false 066570", "FINISHED"}},
        {{}, {"DONE false 000660", "DONE false 005930", "DONE false 066570", "FINISHED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.empty() ? "no word" : c.words.front() + " +" + std::to_string(c.words.size() - 1));
        broker.server().clearRequests();
        std::vector<std::string> arguments{"candle", "all"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        Lines done;
        for (const auto& line : commandLines(console(arguments)))
            if (line.starts_with("DONE") || line == "FINISHED") done.push_back(line);
        EXPECT_EQ(done, c.done);
        // FINISHED is the one entry that stands for no product, hence the minus one.
        EXPECT_EQ(broker.requestsTo(minutePath).size(), c.done.size() - 1);
    }
    // The resume check made the folder of every product.
    for (const char* productNo : {"000660", "005930", "066570"})
        EXPECT_TRUE(fs::is_directory(fs::path("data") / productNo / "min")) << productNo;
    EXPECT_TRUE(broker.requestsTo(calendarPath).empty());
}

// ---------------------------------------------------------------------------------------------
// The collector in this process: a fixed clock, no pauses waited for.

class MinuteCandleCollectorTest : public CandleCollectorTest {};

// The clock reads 10:30:15, and each later request asks a minute before the oldest candle so far:
// 10:00 gives 09:59, 09:30 gives 09:29. No line names the day, as the pages are of the day on the
// clock. The pause also follows the last page, so three pages make three pauses.
TEST_F(MinuteCandleCollectorTest, PagesOfTodayAreAskedFromNowBackAndPacedOnePauseAPage) {
    answerSequence(minutePath, {minutePage("20240105", minutesDown(1029, 30)), minutePage("20240105", minutesDown(959, 30)),
                   minutePage("20240105", minutesDown(929, 30))});
    EXPECT_TRUE(app().getCandle("005930"));
    EXPECT_EQ(takeLines(),
              (Lines{"minute price 005930 from 2024-01-05 10:30:15 false", "next: 100000 / 10 0 0",
                     "minute price 005930 from 2024-01-05 09:59:00 true", "next: 093000 / 9 30 0",
                     "minute price 005930 from 2024-01-05 09:29:00 true", "next: 090000 / 9 0 0",
                     "minute price finished", "wrote candle-20240105.csv with 90"}));
    EXPECT_EQ(pauses, std::vector<std::chrono::nanoseconds>(3, 52'631'578ns));
    auto requests = broker.requestsTo(minutePath);
    ASSERT_EQ(requests.size(), 3u);
    expectMinuteRequest(requests[0], "005930", "103015", false);
    expectMinuteRequest(requests[1], "005930", "095900", true);
    expectMinuteRequest(requests[2], "005930", "092900", true);
    // The mark of a running collection must be gone, or the next one would be turned away.
    EXPECT_FALSE(app().currentCandleShortCode);
}

TEST_F(MinuteCandleCollectorTest, ThePagingStopsWhereItCouldNotGoEarlier) {
    struct Case {
        std::string name;
        std::string clock;
        std::vector<std::string> pages; // the last repeats
        std::size_t requests;
        std::size_t candles;
    };
    // In each case the page that stops the search is still kept. The repeated page is asked for at
    // 10:30:15 and at 09:59; the second time its oldest candle, 10:00, lies after the time asked,
    // so two requests leave 60 rows, doubles included.
    const Case cases[] = {
        // The broker answers the same page whatever is asked.
        {"repeated page", "103015", {minutePage("20240105", minutesDown(1029, 30))}, 2, 60},
        // A minute before 00:00 is on the day before, which the time of day cannot ask for.
        {"candle at 00:00", "001000", {minutePage("20240105", minutesDown(9, 10))}, 1, 10},
        {"time not read", "103015", {minutePage("20240105", {"103000", "1029"})}, 1, 2},
        {"candle after the time asked", "103015", {minutePage("20240105", {"104500"})}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        broker.server().clearRequests();
        pauses.clear();
        moment = koreanTime("20240105", c.clock);
        answerSequence(minutePath, c.pages);
        EXPECT_TRUE(app().getCandle("005930"));
        Lines lines = takeLines();
        ASSERT_GE(lines.size(), 2u);
        // Stopping this way counts as a normal end: the call returns true and the file is written.
        EXPECT_EQ(lines[lines.size() - 2], "minute price finished");
        EXPECT_EQ(lines.back(), "wrote candle-20240105.csv with " + std::to_string(c.candles));
        EXPECT_EQ(broker.requestsTo(minutePath).size(), c.requests);
        EXPECT_EQ(pauses.size(), c.requests);
    }
}

// The day `days` before 2024-01-05.
std::string daysBefore(int days) { return yyyyMMdd(koreanTime("20240105", "120000") - std::chrono::hours(24 * days)); }

// The second before "HHmmss".
std::string secondBefore(const std::string& HHmmss) {
    // Works in seconds since midnight to borrow across minutes and hours: 103015 is 37815, and
    // 37814 prints as 103014. 000000 has no second before it on the same day and must not be
    // passed.
    int seconds = std::stoi(HHmmss.substr(0, 2)) * 3600 + std::stoi(HHmmss.substr(2, 2)) * 60 + std::stoi(HHmmss.substr(4)) - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Checks the two things that end a search which never meets the opening. A change of day is
// followed once, and a second change stops it; while the day stays the same, the page limit does.
// The file holds only the day of the first candle.
TEST_F(MinuteCandleCollectorTest, EndlessPagingStopsAtASecondDayOrThePageLimit) {
    struct PageCandle {
        std::string day;
        std::string time;
    };
    // The one candle of page k (from 1), given the time asked.
    using Page = std::function<PageCandle(int k, const std::string& asked)>;
    struct Case {
        std::string name;
        Page page;
        std::size_t requests;
        std::string day; // of the file, the only day in it
        std::size_t candles;
        bool limited;
    };
    // In the first case page 1 moves the search from the clock's day to 20240104, and page 2, of
    // 20240103, ends it. In the second, two pages of 20240105 are kept, page 3 moves to 20240104
    // and page 4 ends it, so four requests leave two candles.
    const Case cases[] = {
        {"a day earlier on every page", [](int k, const std::string&) { return PageCandle{daysBefore(k), "235900"}; }, 2,
         "20240104", 1, false},
        {"the day moves after two pages",
         [](int k, const std::string& asked) {
             return k <= 2 ? PageCandle{"20240105", secondBefore(asked)} : PageCandle{daysBefore(k - 2), "235900"};
         },
         4, "20240105", 2, false},
        // Each page a minute and a second earlier: the seconds never meet 09:00:00.
        {"today, never at the opening",
         [](int, const std::string& asked) { return PageCandle{"20240105", secondBefore(asked)}; }, 5, "20240105", 5, true},
        {"the day before, never at the opening",
         [](int, const std::string& asked) { return PageCandle{daysBefore(1), secondBefore(asked)}; }, 5, "20240104", 5,
         true},
    };
    const std::string limitLine = "minute price stopped after 5 pages";
    // Five pages bring the endless cases to a quick end; the expected counts of 5 and the limit
    // line hang on this number.
    const ScopedReplacement<std::size_t, &replaceMinutePageLimit> pageLimit(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        broker.server().clearRequests();
        pauses.clear();
        // Clears the files of the case before, since the folder is checked at the end to hold a
        // single file.
        fs::remove_all("data/005930/min");
        // The page count sits behind a shared pointer because an atomic cannot be copied, while
        // the handler holding it may be, and its copies must count together.
        broker.server().fallback([&c, pages = std::make_shared<std::atomic<int>>(0)](const RecordedRequest& request) {
            const PageCandle candle = c.page(++*pages, request.queryItem("FID_INPUT_HOUR_1").value_or(""));
            return jsonAnswer(minutePage(candle.day, {candle.time}));
        });
        EXPECT_TRUE(app().getCandle("005930"));
        const Lines lines = takeLines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 2], "minute price finished");
        EXPECT_EQ(lines.back(), "wrote candle-" + c.day + ".csv with " + std::to_string(c.candles));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), limitLine), c.limited ? 1 : 0);
        if (c.limited) {
            EXPECT_EQ(lines[lines.size() - 3], limitLine);
        }
        EXPECT_EQ(broker.requestsTo(minutePath).size(), c.requests);
        EXPECT_EQ(pauses.size(), c.requests);
        const Lines rows = fileLines("data/005930/min/candle-" + c.day + ".csv");
        ASSERT_EQ(rows.size(), c.candles + 1);
        // Starts at 1 because row 0 is the header.
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_TRUE(rows[i].starts_with(c.day + ",")) << rows[i];
        // One entry means no file for a second day and no temporary file left over.
        EXPECT_EQ(std::distance(fs::directory_iterator("data/005930/min"), fs::directory_iterator()), 1);
    }
}

TEST_F(MinuteCandleCollectorTest, ADayEarlierOnEveryPageIsAskedForTwice) {
    broker.server().fallback([pages = std::make_shared<std::atomic<int>>(0)](const RecordedRequest&) {
        return jsonAnswer(minutePage(daysBefore(++*pages), {"235900"}));
    });
    EXPECT_TRUE(app().getCandle("005930"));
    // The first case above, line by line. The candle at 23:59 of the day before makes the
    // collector ask for 23:58, and the page of 20240103 then adds neither a row nor a "next" line.
    EXPECT_EQ(takeLines(), (Lines{"minute price 005930 from 2024-01-05 10:30:15 false", "next: 20240104",
                                  "next: 235900 / 23 59 0", "minute price 005930 from 2024-01-04 23:58:00 true",
                                  "minute price finished", "wrote candle-20240104.csv with 1"}));
    EXPECT_EQ(fileText("data/005930/min/candle-20240104.csv"), std::string(minuteHeader) + minuteRow("20240104", "235900"));
}

TEST_F(MinuteCandleCollectorTest, ARefusedFirstPageIsAFailureWithoutAPause) {
    answerSequence(minutePath, {rateLimited()});
    EXPECT_FALSE(app().getCandle("005930"));
    EXPECT_EQ(takeLines(), (Lines{"minute price 005930 from 2024-01-05 10:30:15 false",
                                  std::string(rateLimitLine)}));
    // A pause follows a page that was answered properly, so a refusal at the start leaves none.
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(app().currentCandleShortCode);
    EXPECT_FALSE(fs::exists("data/005930/min/candle-20240105.csv"));
}

TEST_F(MinuteCandleCollectorTest, OneCollectionAtATime) {
    // Stands for a collection of another product under way. The call must refuse without a request
    // and leave the mark, which belongs to that other collection.
    app().currentCandleShortCode = "000660";
    EXPECT_FALSE(app().getCandle("005930"));
    EXPECT_EQ(takeLines(), Lines{"Already candle collecting"});
    EXPECT_EQ(app().currentCandleShortCode, "000660");
    EXPECT_TRUE(broker.requestsTo(minutePath).empty());
}

} // namespace
} // namespace vexo::testing
