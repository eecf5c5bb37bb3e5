/*
 * Runs the index and indexPortfolio commands in process against a scripted portal and checks three
 * things for each: the lines printed, the form fields asked for and the CSV files below
 * data/index. The tests set the clock through moment and read the recorded waits from pauses.
 * Price files are named by the time in the portal's answer, portfolio files by the day on the
 * console's clock; the two dates differ in the price tests, so a mix-up would show.
 * IndexPortfolioTest adds an index list and answers given in sequence.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "market_fixture.hpp"
#include "support/pacing_swap.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using Pauses = std::vector<std::chrono::nanoseconds>;

// Group 02 and the answer time "2024.01.02 PM 03:45:10", turned into 20240102 and 154510; the
// folder takes the same date.
constexpr std::string_view priceFile = "data/index/20240102/price-02-20240102-154510.csv";

// Amounts without the portal's thousands separators, which the table writer would report.
std::string portfolioOf(std::string_view productNo) {
    return R"({"output":[{"ISU_SRT_CD":")" + std::string(productNo) +
           R"(","ISU_ABBRV":"삼성전자","TDD_CLSPRC":"79600","FLUC_TP_CD":"2","STR_CMP_PRC":"-1000","FLUC_RT":"-1.24","MKTCAP":"475197866718000"}],"CURRENT_DATETIME":"2031.03.14 PM 03:45:10"})";
}

std::string indexPrices(std::string_view time, std::string_view close = "878.93") {
    // The same row is sent twice, which is where the 2 in "DONE 2" and the two data lines of the
    // file come from.
    const std::string row = R"({"IDX_NM":"코스닥","CLSPRC_IDX":")" + std::string(close) +
                            R"(","FLUC_TP_CD":"1","CMPPREVDD_IDX":"12.36","FLUC_RT":"1.43","OPNPRC_IDX":"868.10","HGPRC_IDX":"879.49","LWPRC_IDX":"866.70","ACC_TRDVOL":"1234567","ACC_TRDVAL":"9876543","MKTCAP":"412345678"})";
    return R"({"output":[)" + row + "," + row + R"(],"CURRENT_DATETIME":")" + std::string(time) + R"("})";
}

constexpr std::string_view emptyPortfolio = R"({"output":[],"CURRENT_DATETIME":"2031.03.14 PM 03:45:10"})";

class IndexCommandsTest : public InProcessMarketTest {
protected:
    IndexCommandsTest() {
        // The portal's time is in 2024 while the requests carry 20310314, so a file name shows
        // which of the two it was made from.
        portal.krx(std::string(FakePortals::indexPriceBld), ScriptedAnswer{200, indexPrices("2024.01.02 PM 03:45:10")});
    }

    // A form field of every request to the portal, in order.
    Lines fieldAsked(std::string_view field) const {
        Lines values;
        for (const auto& request : requestsTo(portal, FakePortals::krxPath))
            for (const auto& [name, value] : request.formItems())
                if (name == field) values.push_back(value);
        return values;
    }
};

TEST_F(IndexCommandsTest, TheGroupIsItsTwoDigitCode) {
    struct Case {
        VexoConsole::Arguments args;
        Lines printed;
        Lines asked;
    };
    // The group must be one of the two-digit codes as written: 2 is refused although 02 is
    // accepted, and so is 05. No argument means 01, and further words are ignored. A refused group
    // sends no request.
    const Case cases[] = {
        {{"02"}, {"DONE 2 type: 02"}, {"02"}},
        {{}, {"DONE 2 type: 01"}, {"01"}},
        {{"04", "x"}, {"DONE 2 type: 04"}, {"04"}},
        {{"2"}, {"Invalid KRX index type"}, {}},
        {{"05"}, {"Invalid KRX index type"}, {}},
        {{"kospi"}, {"Invalid KRX index type"}, {}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.args.empty() ? "" : example.args.front());
        // Otherwise fieldAsked() would also return the fields of the earlier cases.
        portal.server().clearRequests();
        perform(VexoCommand::index, example.args);
        EXPECT_EQ(takeLines(), example.printed);
        EXPECT_EQ(fieldAsked("idxIndMidclssCd"), example.asked);
    }
    // The last case was refused, so the list is empty here and the one date below belongs to the
    // next command alone.
    EXPECT_EQ(fieldAsked("trdDd"), (Lines{}));
    perform(VexoCommand::index, {"02"});
    EXPECT_EQ(fieldAsked("trdDd"), (Lines{"20310314"}));
    // Named by the portal's time, with the group's code; rows as the portal gave them.
    const Lines file = fileLines(std::string(priceFile));
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0], "indexName,indexClosingPrice,fluctuationTypeCode,previousDayVariableRatio,fluctuationRate,"
                       "indexOpenningPrice,highestIndexPrice,lowestIndexPrice,accumulatedVolume,"
                       "accumulatedTradingAmount,marketCapital");
    EXPECT_EQ(file[1], "코스닥,878.93,1,12.36,1.43,868.10,879.49,866.70,1234567,9876543,412345678");
    // One request needs no wait, so this command never pauses.
    EXPECT_TRUE(pauses.empty());
}

TEST_F(IndexCommandsTest, NothingIsAskedBeforeTenOClockKoreanTime) {
    // One second before the limit nothing is sent; at 10:00:00 sharp the request goes out.
    moment = koreanTime("20310314", "095959");
    perform(VexoCommand::index, {"02"});
    EXPECT_EQ(takeLines(), (Lines{"Before market openning"}));
    EXPECT_TRUE(requestsTo(portal, FakePortals::krxPath).empty());
    moment = koreanTime("20310314", "100000");
    perform(VexoCommand::index, {"02"});
    EXPECT_EQ(takeLines(), (Lines{"DONE 2 type: 02"}));
}

TEST_F(IndexCommandsTest, AnswersThatCannotBeFiledWriteNothing) {
    struct Case {
        const char* name;
        std::string answer;
        std::string printed;
    };
    // The second answer has a 24-hour time without the AM or PM mark, which is not accepted. An
    // empty printed text means that one line must come but its wording is left open.
    const Case cases[] = {
        {"no rows", R"({"output":[],"CURRENT_DATETIME":"2024.01.02 PM 03:45:10"})", "empty result"},
        {"a time that does not read", indexPrices("2024.01.02 15:45:10"),
         "dataCorrupted(\"CURRENT_DATETIME\", \"not a time of the portal\")"},
        {"no JSON", "<html>", ""},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        portal.krx(std::string(FakePortals::indexPriceBld), ScriptedAnswer{200, example.answer});
        perform(VexoCommand::index, {"01"});
        const Lines printed = takeLines();
        ASSERT_EQ(printed.size(), 1u);
        if (!example.printed.empty()) {
            EXPECT_EQ(printed[0], example.printed);
        }
        // Not even the day's folder may appear when there is nothing to file.
        EXPECT_FALSE(std::filesystem::exists("data/index/20240102"));
    }
}

TEST_F(IndexCommandsTest, TheSamePortalTimeNamesTheSameFile) {
    perform(VexoCommand::index, {"02"});
    // The Korean mark for PM reads as the same time, 154510, so the second answer replaces the
    // first one's file.
    portal.krx(std::string(FakePortals::indexPriceBld),
               ScriptedAnswer{200, indexPrices("2024.01.02 오후 03:45:10", "900.00")});
    perform(VexoCommand::index, {"02"});
    // substr counts bytes: three Hangul syllables take 9 in UTF-8, and with two commas and
    // "900.00" that makes 17.
    EXPECT_EQ(fileLines(std::string(priceFile))[1].substr(0, 17), "코스닥,900.00,");
}

class IndexPortfolioTest : public IndexCommandsTest {
protected:
    IndexPortfolioTest() {
        // The rows are out of order on purpose. The command works through them by group and then
        // code: 1001, 1163, 2001, 5300.
        writeText("data/index-products.csv", "index1Code,index2Code,productName,indexMarketCode,marketName\n"
                                             "5,300,KRX 300,KRX,KRX\n"
                                             "2,001,코스닥,KSQ,KOSDAQ\n"
                                             "1,163,코스피 고배당 50,,테마\n"
                                             "1,001,코스피,STK,STK\n");
    }

    void portfolios(const std::vector<std::string>& bodies) {
        std::vector<ScriptedAnswer> answers;
        for (const auto& body : bodies) answers.push_back(ScriptedAnswer{200, body});
        // The answers are handed out by request, so the position in bodies must follow the sorted
        // order of the indexes, not the order of the rows in the file.
        portal.server().answerSequence(std::string(FakePortals::krxPath), std::move(answers));
    }
};

TEST_F(IndexPortfolioTest, EveryIndexIsStoredInItsGroupsFileOfTheDay) {
    // The empty second answer belongs to 1163: it is reported and gets no file, but the run goes
    // on.
    portfolios({portfolioOf("005930"), std::string(emptyPortfolio), portfolioOf("247540"), portfolioOf("000660")});
    perform(VexoCommand::indexPortfolio, {"ignored"});
    EXPECT_EQ(takeLines(), (Lines{"DONE 1 1001", "empty result on 1163", "DONE 1 2001", "DONE 1 5300"}));
    EXPECT_EQ(fieldAsked("indIdx"), (Lines{"1", "1", "2", "5"}));
    EXPECT_EQ(fieldAsked("indIdx2"), (Lines{"001", "163", "001", "300"}));
    EXPECT_EQ(fieldAsked("trdDd"), (Lines(4, "20310314")));
    // Four requests have three waits: one between each two, none after the last.
    EXPECT_EQ(pauses, (Pauses{200ms, 200ms, 200ms}));
    const std::filesystem::path day = "data/index/20310314";
    EXPECT_EQ(fileLines(day / "portfolio-kospi-1001.csv"),
              (Lines{"shortProductCode,productName,indexClosingPrice,fluctuationTypeCode,comparisionPrice,"
                     "fluctuationRate,marketCapital",
                     "005930,삼성전자,79600,2,-1000,-1.24,475197866718000"}));
    EXPECT_FALSE(std::filesystem::exists(day / "portfolio-theme-1163.csv"));
    EXPECT_TRUE(std::filesystem::exists(day / "portfolio-kosdaq-2001.csv"));
    EXPECT_TRUE(std::filesystem::exists(day / "portfolio-krx-5300.csv"));
}

TEST_F(IndexPortfolioTest, TheFirstFailureEndsTheRun) {
    std::filesystem::create_directories("data/index/20310314");
    // A file from an earlier run, for an index that comes after the failing one; it must survive
    // because that index is never reached.
    writeText("data/index/20310314/portfolio-kosdaq-2001.csv", "older\n");
    portfolios({portfolioOf("005930"), "not json", portfolioOf("000660")});
    perform(VexoCommand::indexPortfolio, {});
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], "DONE 1 1001");
    EXPECT_TRUE(printed[1].starts_with("dataCorrupted(")) << printed[1];
    // The unreadable answer was the one for 1163, so 2001 and 5300 are not asked for, and the only
    // pause is the one before 1163.
    EXPECT_EQ(fieldAsked("indIdx2"), (Lines{"001", "163"}));
    EXPECT_EQ(fileText("data/index/20310314/portfolio-kosdaq-2001.csv"), "older\n");
    EXPECT_EQ(pauses, (Pauses{200ms}));
}

TEST_F(IndexPortfolioTest, AFileThatCannotBeWrittenEndsTheRun) {
    // A folder that is not empty stands where the first file should go, so it can be neither
    // written to nor replaced by a file.
    std::filesystem::create_directories("data/index/20310314/portfolio-kospi-1001.csv/inside");
    portfolios({portfolioOf("005930")});
    perform(VexoCommand::indexPortfolio, {});
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].find("DONE"), std::string::npos) << printed[0];
    EXPECT_EQ(fieldAsked("indIdx2"), (Lines{"001"}));
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(std::filesystem::exists("data/index/20310314/portfolio-kospi-1001.csv/inside"));
}

TEST_F(IndexPortfolioTest, OneMomentNamesTheWholeRun) {
    portfolios({portfolioOf("005930")});
    // Takes the place of the fixture's pause and moves the clock on 14 hours at each wait. Three
    // waits make 42 hours, which must pass midnight, so a date read anew for each request would
    // change.
    const ScopedPause clockMovingPause([this](std::chrono::nanoseconds) { moment += std::chrono::hours(14); });
    perform(VexoCommand::indexPortfolio, {});
    EXPECT_EQ(fieldAsked("trdDd"), (Lines(4, "20310314")));
    // Looks at the first entry only; the folder must carry the day on which the run began.
    EXPECT_EQ(std::filesystem::directory_iterator("data/index")->path().filename(), "20310314");
}

TEST_F(IndexPortfolioTest, AnEmptyIndexListDoesNothing) {
    // A header without rows is a valid list: no request, no output and no error.
    writeText("data/index-products.csv", "index1Code,index2Code,productName,indexMarketCode,marketName\n");
    perform(VexoCommand::indexPortfolio, {});
    EXPECT_TRUE(takeLines().empty());
    EXPECT_TRUE(requestsTo(portal, FakePortals::krxPath).empty());
}

} // namespace
} // namespace vexo::testing
