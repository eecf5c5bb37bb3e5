/*
 * Drives the shorts commands against a scripted portal, with a set clock and recorded pauses, and
 * checks the month files they leave. Balances fetched for a range of days are split into one CSV
 * per product and month, merged with the rows already stored and kept newest first.
 * getShortsLastDate() reads these files back to find where a resumed collection starts. A test
 * therefore stores its files and sets the portal's answer before it performs a command, then
 * compares the printed lines, the ranges asked for, the files and the pauses.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "market_fixture.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using Pauses = std::vector<std::chrono::nanoseconds>;

// The values after the day have to equal those that shortsAnswer() gives each balance, because
// files filled from the portal are compared with rows built here.
std::string storedRow(std::string_view day) {
    return std::string(day) + ",1234,5969782550,88456000,427432430580000,0.02";
}

// A month's file carries the month's first day: "005930" and "203103" give
// data/005930/shorts/shorts-20310301.csv.
std::filesystem::path monthFile(std::string_view productNo, std::string_view month) {
    return std::filesystem::path("data") / productNo / "shorts" / ("shorts-" + std::string(month) + "01.csv");
}

void store(std::string_view productNo, std::string_view month, const std::string& text) {
    std::filesystem::create_directories(monthFile(productNo, month).parent_path());
    writeText(monthFile(productNo, month), text);
}

// The days keep the order given, so callers list them newest first to match what the command
// writes.
std::string table(const Lines& days) {
    std::string text = std::string(shortsHeader) + "\n";
    for (const auto& day : days) text += storedRow(day) + "\n";
    return text;
}

class ShortsCommandsTest : public InProcessMarketTest {
protected:
    ShortsCommandsTest() {
        // With the clock at this day, a full year's range runs from 20300320 to 20310320.
        moment = koreanTime("20310320", "103000");
        calendarDay("20310320", true);
    }

    // Takes the body as raw text, so a test can also send one that is not JSON.
    void portalAnswers(std::string body) {
        ScriptedAnswer scripted;
        scripted.body = std::move(body);
        portal.krx(std::string(FakePortals::shortBalanceBld), scripted);
    }

    // "strtDd~endDd" of every balance request, in order.
    Lines rangesAsked() const {
        // A date missing from the form leaves its side empty, so a request without dates would
        // show up as "~" and not go unnoticed.
        Lines ranges;
        for (const auto& request : requestsTo(portal, FakePortals::krxPath)) {
            NameValues form = request.formItems();
            std::string start, end;
            for (const auto& [name, value] : form) {
                if (name == "strtDd") start = value;
                if (name == "endDd") end = value;
            }
            ranges.push_back(start + "~" + end);
        }
        return ranges;
    }
};

TEST_F(ShortsCommandsTest, AYearOfBalancesGoesToItsMonthsNewestFirst) {
    // 20310305 is both stored and in the answer, and the answer is not in order. March must still
    // end up with three rows, newest first, while 20310228 goes to a February file of its own.
    store("005930", "203103", table({"20310305", "20310301"}));
    portalAnswers(shortsAnswer({"20310228", "20310305", "20310304", "20310301"}));
    perform(VexoCommand::shorts, {"005930"});
    EXPECT_EQ(takeLines(), (Lines{"Getting KR7005930003, 20300320 ~ 20310320", "Total block: 4 productNo: 005930"}));
    EXPECT_EQ(rangesAsked(), (Lines{"20300320~20310320"}));
    EXPECT_EQ(fileText(monthFile("005930", "203103")), table({"20310305", "20310304", "20310301"}));
    EXPECT_EQ(fileText(monthFile("005930", "203102")), table({"20310228"}));
    EXPECT_EQ(pauses, (Pauses{200ms}));
}

TEST_F(ShortsCommandsTest, ANewBalanceReplacesTheStoredOneOfItsDayOnly) {
    // The stored 9s and 8s tell old rows from new ones: 20310305 is replaced, 20310302 is not in
    // the answer and keeps its 8s, and 20310301 is added below it.
    store("005930", "203103", std::string(shortsHeader) + "\n20310305,9,9,9,9,9\n20310302,8,8,8,8,8\n");
    portalAnswers(shortsAnswer({"20310301", "20310305"}));
    perform(VexoCommand::shorts, {"005930"});
    EXPECT_EQ(fileText(monthFile("005930", "203103")),
              std::string(shortsHeader) + "\n" + storedRow("20310305") + "\n20310302,8,8,8,8,8\n" +
                  storedRow("20310301") + "\n");
}

TEST_F(ShortsCommandsTest, ProductsOutsideTheCatalogueOrTheFolderAreNotAskedFor) {
    perform(VexoCommand::shorts, {"123456"});
    perform(VexoCommand::shorts, {"../005930"});
    // An unknown number and one that would lead out of the data folder are refused with different
    // messages, both before any request, so there is no pause either.
    EXPECT_EQ(takeLines(), (Lines{"Invalid product 123456", "invalidPathPart(\"product number\", \"../005930\")"}));
    EXPECT_TRUE(rangesAsked().empty());
    EXPECT_TRUE(pauses.empty());
}

TEST_F(ShortsCommandsTest, AnAnswerWithoutBalancesIsPacedAndAFailedOneIsNot) {
    // Valid JSON without a list of balances is no error: the "Total block" line is missing, but
    // the pause after the request is still made.
    portalAnswers(R"({"CURRENT_DATETIME":"2031.03.20 PM 05:10:00"})");
    perform(VexoCommand::shorts, {"000660"});
    EXPECT_EQ(takeLines(), (Lines{"Getting KR7000660001, 20300320 ~ 20310320"}));
    EXPECT_EQ(pauses, (Pauses{200ms}));
    // An empty folder is accepted as well as none; only something stored in it fails.
    EXPECT_FALSE(std::filesystem::exists("data/000660/shorts") && !std::filesystem::is_empty("data/000660/shorts"));

    // The pauses pile up over the test, so the first command's 200 ms has to go before the second
    // is checked.
    pauses.clear();
    portalAnswers("[1,2");
    perform(VexoCommand::shorts, {"000660"});
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[1].starts_with("dataCorrupted(")) << printed[1];
    EXPECT_TRUE(pauses.empty());
}

TEST_F(ShortsCommandsTest, AResumedCollectionStartsAfterTheNewestStoredDay) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // month, text
        std::optional<std::string> start;                      // "yyyyMMdd HHmmss"
    };
    // The start is the day after the newest stored day, at the clock's time: 20310314 gives
    // 20310315 103000, and today's row even gives tomorrow. If the newest file yields no day, the
    // start is the first of its month at midnight, so 000000 shows which way was taken. A file
    // from February 2030 lies before the year looked at and counts as nothing stored.
    const Case cases[] = {
        {"rows up to the 14th", {{"203103", table({"20310314", "20310302"})}}, "20310315 103000"},
        {"a header only", {{"203103", std::string(shortsHeader) + "\n"}}, "20310301 000000"},
        {"an unreadable file", {{"203103", "stockBusinessDate\n20310314\n"}}, "20310301 000000"},
        {"a first date that is no date", {{"203103", table({"2031031"})}}, "20310301 000000"},
        {"today already stored", {{"203103", table({"20310320"})}}, "20310321 103000"},
        {"only last month", {{"203102", table({"20310227", "20310226"})}, {"203101", table({"20310130"})}},
         "20310228 103000"},
        {"only the newest file is read", {{"203103", table({"20310302"})}, {"203102", table({"20310227"})}},
         "20310303 103000"},
        {"nothing stored", {}, std::nullopt},
        {"nothing within the year", {{"203002", table({"20300227"})}}, std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        std::filesystem::remove_all("data/066570/shorts");
        for (const auto& [month, text] : example.files) store("066570", month, text);
        const std::optional<Date> start = VexoConsole::getShortsLastDate("066570");
        // Stops here on a mismatch, so that *example.start below is read only when it holds a
        // value.
        ASSERT_EQ(start.has_value(), example.start.has_value());
        if (start) {
            EXPECT_EQ(yyyyMMdd(*start) + " " + HHmmss(*start), *example.start);
        }
    }
}

TEST_F(ShortsCommandsTest, TheLookBackStepsOverNoShortFebruary) {
    // Looking back from these days lands on March 1st, 29 days after which lies in January.
    struct Case {
        const char* today;
        std::string start;
    };
    // Steps of 29 days would go from 20310428 to 20310330, 20310301 and then 20310131, missing a
    // February of 28 days. February's file is the only one stored, so passing over it would find
    // nothing.
    const Case cases[] = {{"20310301", "20310227 103000"}, {"20310330", "20310227 103000"},
                          {"20310428", "20310227 103000"}};
    for (const Case& example : cases) {
        SCOPED_TRACE(example.today);
        moment = koreanTime(example.today, "103000");
        std::filesystem::remove_all("data/066570/shorts");
        store("066570", "203102", table({"20310226", "20310203"}));
        const std::optional<Date> start = VexoConsole::getShortsLastDate("066570");
        ASSERT_TRUE(start.has_value());
        EXPECT_EQ(yyyyMMdd(*start) + " " + HHmmss(*start), example.start);
    }
}

TEST_F(ShortsCommandsTest, OnlyTheOneWordResumeResumes) {
    store("005930", "203103", table({"20310314"}));
    // With no balances in the answer the stored files stay as they are, and 20310314 remains the
    // newest day for every case.
    portalAnswers(shortsAnswer({}));
    struct Case {
        VexoConsole::Arguments args;
        std::string samsungRange;
    };
    // Case does not matter, but a second word makes it an ordinary run over the full year.
    const Case cases[] = {
        {{"resume"}, "20310315~20310320"},
        {{"RESUME"}, "20310315~20310320"},
        {{"Resume"}, "20310315~20310320"},
        {{"resume", "now"}, "20300320~20310320"},
        {{}, "20300320~20310320"},
        {{"again"}, "20300320~20310320"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.args.empty() ? "" : example.args.front());
        // Without this, rangesAsked() would also list the requests of the earlier cases.
        portal.server().clearRequests();
        perform(VexoCommand::shortsAll, example.args);
        // 000660 and 066570 have nothing stored; 005930 comes second in short-code order.
        EXPECT_EQ(rangesAsked(), (Lines{"20300320~20310320", example.samsungRange, "20300320~20310320"}));
        const Lines printed = takeLines();
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.back(), "FINISHED");
    }
}

TEST_F(ShortsCommandsTest, ShortsAllReportsEachProductWithoutItsNumber) {
    portalAnswers(shortsAnswer({"20310319"}));
    // Cuts the catalogue down to one product, so the lines of a single collection can be compared
    // in full.
    writeText("data/shop-products.csv", "baseDate,shortCode,isinCode,marketCategory,itemName,corporationNo\n"
                                        "20240102,005930,KR7005930003,KOSPI,삼성전자,1301110006246\n");
    perform(VexoCommand::shortsAll, {});
    EXPECT_EQ(takeLines(), (Lines{"Getting KR7005930003, 20300320 ~ 20310320", "Total block: 1 productNo: 005930",
                                  "DONE true", "FINISHED"}));
    portalAnswers("not json");
    perform(VexoCommand::shortsAll, {});
    const Lines printed = takeLines();
    // A failed product prints its error in place of "Total block" and "DONE", and the run still
    // gets to "FINISHED".
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_TRUE(printed[1].starts_with("dataCorrupted(")) << printed[1];
    EXPECT_EQ(printed[2], "FINISHED");
}

} // namespace
} // namespace vexo::testing
