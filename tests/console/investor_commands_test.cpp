/*
 * Runs the investor commands inside the test process and checks four effects: printed lines, month
 * files, requests sent and pauses taken. A test scripts the broker's answer first, then performs
 * the command, then compares the printed lines and the files under data. The recorded pauses build
 * up over a test, so the loops over cases clear them before each round. Expected rows come from
 * the same fixed cells that the scripted answers produce, which leaves the day as the only part
 * that varies.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "market_fixture.hpp"

namespace vexo::testing {
namespace {

using Lines = std::vector<std::string>;
using Pauses = std::vector<std::chrono::nanoseconds>;

// Compared to the exact nanosecond with the recorded pauses, so a changed pace in the program has
// to be changed here too.
constexpr std::chrono::nanoseconds brokerPace{52'631'578};
// The cells carry their own leading comma, so the day is simply put in front.
std::string row(std::string_view day) { return std::string(day) + std::string(investorRowCells); }

// The first cell of each data line.
Lines daysIn(const std::filesystem::path& path) {
    Lines days;
    const Lines lines = fileLines(path);
    // Starts at 1 to skip the header. A line without a comma is kept whole, since find then
    // returns npos, and an empty file gives no days.
    for (std::size_t i = 1; i < lines.size(); ++i) days.push_back(lines[i].substr(0, lines[i].find(',')));
    return days;
}

// Takes the month as yyyyMM and appends the day 01: "203101" gives investor-20310101.csv.
std::filesystem::path monthFile(std::string_view productNo, std::string_view month) {
    return std::filesystem::path("data") / productNo / "investor" / ("investor-" + std::string(month) + "01.csv");
}

class InvestorCommandsTest : public InProcessMarketTest {};

TEST_F(InvestorCommandsTest, RowsGoToTheirMonthsNewestFirstReplacingTheirDays) {
    std::filesystem::create_directories("data/005930/investor");
    // January holds an older row of the 31st, to be replaced, and one of the 2nd, to be kept.
    writeText(monthFile("005930", "203101"),
              std::string(investorHeader) + "\n20310131,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n" +
                  row("20310102") + "\n");
    // The months are interleaved and the days unsorted, so the expected files prove both the split
    // and the sorting. January ends up with the 31st and 30th from the answer and the 2nd from the
    // old file.
    answer(investorPath, investorAnswer({"20310203", "20310130", "20310201", "20310131"}));
    perform(VexoCommand::investor, {"005930"});
    EXPECT_EQ(takeLines(), (Lines{"Total output: 4 productNo: 005930"}));
    EXPECT_EQ(fileLines(monthFile("005930", "203102")), (Lines{std::string(investorHeader), row("20310203"), row("20310201")}));
    EXPECT_EQ(fileLines(monthFile("005930", "203101")),
              (Lines{std::string(investorHeader), row("20310131"), row("20310130"), row("20310102")}));
    // One pause although two files were written: the pace belongs to the request, not to the file.
    EXPECT_EQ(pauses, (Pauses{brokerPace}));
    // The current product stays.
    EXPECT_EQ(app().currentShortCode(), "005930");
    // Asks for a product other than the current one; a command that switched products would leave
    // 000660 here.
    perform(VexoCommand::investor, {"000660"});
    EXPECT_EQ(app().currentShortCode(), "005930");
}

TEST_F(InvestorCommandsTest, MonthsAreWrittenInTheOrderTheyFirstAppearAndAFailureStopsTheRest) {
    struct Case {
        const char* name;
        Lines days;
        bool februaryWritten;
    };
    const Case cases[] = {
        {"February first: written before January fails", {"20310201", "20310131"}, true},
        {"January first: its failure stops February", {"20310131", "20310201"}, false},
    };
    std::filesystem::create_directories("data/000660/investor");
    // One cell where a row needs 22, the day and 21 figures. Reading this file back for the merge
    // is what fails January.
    const std::string unreadable = "stockBusinessDate\n20310130\n";
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // Both cases use the same folder, so the February file left by the first would make the
        // second fail.
        std::filesystem::remove(monthFile("000660", "203102"));
        writeText(monthFile("000660", "203101"), unreadable);
        answer(investorPath, investorAnswer(example.days));
        pauses.clear();
        perform(VexoCommand::investor, {"000660"});
        EXPECT_EQ(takeLines(), (Lines{"Total output: 2 productNo: 000660",
                                      "incorrectArrayItems(\"20310130\", 1, 22)"}));
        EXPECT_EQ(std::filesystem::exists(monthFile("000660", "203102")), example.februaryWritten);
        // A month file that cannot be read must keep its exact content and not be overwritten with
        // the new rows.
        EXPECT_EQ(fileText(monthFile("000660", "203101")), unreadable);
        // The pause follows successful storing, so a command that failed on a file records none.
        EXPECT_TRUE(pauses.empty());
    }
}

TEST_F(InvestorCommandsTest, AnswersWithoutRowsWriteNothingButArePaced) {
    struct Case {
        const char* name;
        std::string answer;
        Lines printed;
    };
    // The first answer has a list with no rows and still prints a total. The second has no list
    // and prints nothing, yet both count as success.
    const Case cases[] = {
        {"an empty list", investorAnswer({}), {"Total output: 0 productNo: 066570"}},
        {"no list at all", brokerRefusal("EGW00201", "초당 거래건수를 초과하였습니다."), {}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        answer(investorPath, example.answer);
        pauses.clear();
        // Called directly and not through perform, because the returned value is checked as well.
        EXPECT_TRUE(app().getInvestor("066570"));
        EXPECT_EQ(takeLines(), example.printed);
        EXPECT_EQ(pauses, (Pauses{brokerPace}));
        // The folder may have been created as long as it is empty. The exists check has to come
        // first, as is_empty throws for a missing path.
        EXPECT_FALSE(std::filesystem::exists("data/066570/investor") &&
                     !std::filesystem::is_empty("data/066570/investor"));
    }
}

TEST_F(InvestorCommandsTest, AShortDateNamesItsFileWhole) {
    // Four characters are fewer than the six of a month, so all of them are used: "2031" and "01"
    // give 203101.
    answer(investorPath, investorAnswer({"2031"}));
    perform(VexoCommand::investor, {"005930"});
    EXPECT_EQ(daysIn("data/005930/investor/investor-203101.csv"), (Lines{"2031"}));
}

TEST_F(InvestorCommandsTest, AMonthIsTheFirstSixCharactersNotBytes) {
    // Six characters are "2031한국". Six bytes would end inside the first Korean letter, which takes
    // three bytes in UTF-8.
    answer(investorPath, investorAnswer({"2031한국어"}));
    perform(VexoCommand::investor, {"005930"});
    EXPECT_EQ(takeLines(), (Lines{"Total output: 1 productNo: 005930", "invalidPathPart(\"date\", \"2031한국01\")"}));
}

TEST_F(InvestorCommandsTest, ADayThatCannotNameAFileStopsTheMonthsAfterIt) {
    // The first six characters of the middle day are "../../", and with 01 appended they are
    // refused as a file name. March is already written by then and February is not reached.
    answer(investorPath, investorAnswer({"20310314", "../../x", "20310228"}));
    perform(VexoCommand::investor, {"005930"});
    EXPECT_EQ(takeLines(), (Lines{"Total output: 3 productNo: 005930", "invalidPathPart(\"date\", \"../../01\")"}));
    EXPECT_EQ(daysIn(monthFile("005930", "203103")), (Lines{"20310314"}));
    EXPECT_FALSE(std::filesystem::exists(monthFile("005930", "203102")));
    EXPECT_FALSE(std::filesystem::exists("data/005930/x"));
    EXPECT_TRUE(pauses.empty());
}

TEST_F(InvestorCommandsTest, LocalizedNamesHeadTheFileWhenSwitchedOn) {
    writeText("data/localized-names.csv", "fieldName,localizedName\nstockBusinessDate,영업일자\n");
    app().onLocalizeOnOff({"on"});
    takeLines();
    // Relies on the default answer set by the fixture, days 20310314 and 20310313, which the merge
    // below expects to find in the file.
    perform(VexoCommand::investor, {"005930"});
    EXPECT_TRUE(fileLines(monthFile("005930", "203103"))[0].starts_with("영업일자,stockClosingPrice,"));
    // Read back under the localized name and merged.
    answer(investorPath, investorAnswer({"20310315"}));
    perform(VexoCommand::investor, {"005930"});
    EXPECT_EQ(daysIn(monthFile("005930", "203103")), (Lines{"20310315", "20310314", "20310313"}));
}

TEST_F(InvestorCommandsTest, RefusedProductNumbersAskNothing) {
    perform(VexoCommand::investor, {"005930/.."});
    // Without an argument the command falls back to the current product, so that has to be cleared
    // to reach the second refusal.
    app().setCurrentShortCode(std::nullopt);
    perform(VexoCommand::investor, {});
    EXPECT_EQ(takeLines(), (Lines{"invalidPathPart(\"product number\", \"005930/..\")", "Invalid productNo"}));
    EXPECT_TRUE(broker.requestsTo(investorPath).empty());
}

TEST_F(InvestorCommandsTest, InvestorAllReportsEveryProductAndGoesOnAfterAFailure) {
    // Handed out in the order of the products: 000660, 005930, 066570. The broken middle one
    // prints its error in place of a total and a DONE line, and takes no pause, hence two pauses
    // for three requests.
    answerSequence(investorPath, {investorAnswer({"20310314"}), "not json", investorAnswer({})});
    perform(VexoCommand::investorAll, {});
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[0], "Total output: 1 productNo: 000660");
    EXPECT_EQ(printed[1], "DONE true 000660");
    EXPECT_TRUE(printed[2].starts_with("dataCorrupted(")) << printed[2];
    EXPECT_EQ(printed[3], "Total output: 0 productNo: 066570");
    EXPECT_EQ(printed[4], "DONE true 066570");
    EXPECT_EQ(printed[5], "FINISHED");
    EXPECT_EQ(pauses, (Pauses{brokerPace, brokerPace}));
    const auto requests = broker.requestsTo(investorPath);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].queryItem("FID_INPUT_ISCD"), "005930");
}

TEST_F(InvestorCommandsTest, InvestorAllOnAHolidayAsksNothing) {
    // The clock is moved and the calendar rewritten before perform first creates the console.
    moment = koreanTime("20310316", "103000");
    calendarDay("20310316", false);
    perform(VexoCommand::investorAll, {});
    EXPECT_EQ(takeLines(), (Lines{"DONE today is holiday", "DONE today is holiday", "DONE today is holiday", "FINISHED"}));
    EXPECT_TRUE(broker.requestsTo(investorPath).empty());
}

TEST_F(InvestorCommandsTest, InvestorAllFetchesEveryProductWhenTheCalendarCannotTell) {
    // The calendar file still holds only the fixture's starting day, so this day is not found.
    // Each product then prints noData and is fetched all the same.
    moment = koreanTime("20310318", "103000");
    perform(VexoCommand::investorAll, {});
    EXPECT_EQ(takeLines(), (Lines{"noData", "Total output: 2 productNo: 000660", "DONE true 000660", "noData",
                                  "Total output: 2 productNo: 005930", "DONE true 005930", "noData",
                                  "Total output: 2 productNo: 066570", "DONE true 066570", "FINISHED"}));
    EXPECT_EQ(broker.requestsTo(investorPath).size(), 3u);
}

} // namespace
} // namespace vexo::testing
