// The collecting commands run by the console binary itself against the fakes, on the real
// clock: requests, printed lines and files as they are.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "market_fixture.hpp"
#include "quotations/sample_answers.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr std::chrono::seconds oneDay{86'400};

// Keeps the order and any repeated names, so comparing the result also fixes the order of the
// parameters.
Lines namesAndValues(const NameValues& pairs) {
    Lines items;
    for (const auto& [name, value] : pairs) items.push_back(name + "=" + value);
    return items;
}

// Every file below the folder, relative to it, in order.
Lines filesBelow(const fs::path& folder) {
    Lines files;
    // A missing folder counts as empty; the directory iterator would throw on it.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no defined order, and the tests rely on fixed positions such as
    // files[0] and files.back().
    std::sort(files.begin(), files.end());
    return files;
}

// Starts each test with a stored login and a calendar that lists today as open. The binary runs on
// the real clock, so the calendar day is taken from now() and not from a fixed date. Tests that
// need a holiday, another kind of login or none at all change these files before they start the
// console.
class MarketCommandsTest : public MarketTest {
protected:
    MarketCommandsTest() {
        storeLogin();
        calendarDay(yyyyMMdd(now()), true);
    }
};

TEST_F(MarketCommandsTest, NowStoresOneSnapshotAndMakesTheProductCurrent) {
    // The capture time cannot be known in advance, so the run is bracketed by two readings of the
    // clock.
    const Date before = now();
    ConsoleRun run = console({"now", "000660"});
    const Date after = now();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(commandLines(run), (Lines{"current product 000660 SK하이닉스"}));

    const RecordedRequest request = broker.lastRequestTo(pricePath);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("tr_id"), "FHKST01010100");
    EXPECT_EQ(request.header("tr_cont"), std::nullopt);
    EXPECT_EQ(namesAndValues(request.query), (Lines{"FID_COND_MRKT_DIV_CODE=J", "FID_INPUT_ISCD=000660"}));

    // Taken between the start and the end of the run, in the month file of its day.
    const Lines files = filesBelow("data/000660");
    ASSERT_EQ(files.size(), 1u);
    const Lines lines = fileLines(fs::path("data/000660") / files[0]);
    ASSERT_EQ(lines.size(), 2u);
    // A row starts with yyyyMMdd,HHmmss, which is 15 characters. Skipping the comma at index 8
    // gives 14 digits, and with a fixed width they compare as text in the order of time.
    const std::string stamp = lines[1].substr(0, 8) + lines[1].substr(9, 6);
    EXPECT_GE(stamp, yyyyMMdd(before) + HHmmss(before));
    EXPECT_LE(stamp, yyyyMMdd(after) + HHmmss(after));
    // The month comes from the row itself and not from the test's clock, so a run across the end
    // of a month still matches.
    EXPECT_EQ(files[0], "price/prices-" + lines[1].substr(0, 6) + "01.csv");
    // Everything after the time is fixed by the sample answer. The comparison starts at index 15,
    // the comma that follows the time.
    EXPECT_EQ(lines[1].substr(15),
              ",55,20.00,KOSPI200,신저가,전기.전자,N,N,N,Y,40,Y,71500,-400,5,-0.56,1023456789012,14321456,87.12,71900,"
              "72100,71200,93400,50400,71900,71592.43,55.21,-1203344,-356000,73033,72466,71833,71266,70633,72150,"
              "70950,7780,21500,100,56600,100,1,5969782550,4268394,14.47,1.39,12,0.24,4940.00,51402.00,79800,"
              "20240102,-10.40,65800,20231031,8.66,79800,-10.40,20240102,71200,0.42,20240304,79800,-10.40,20240102,"
              "65800,8.66,20231031,0.17,Y,005930,100,7780 억,0.00,3296017128,N,N,57944,N,00,N");
}

TEST_F(MarketCommandsTest, NowAllCapturesEveryProductAndKeepsTheCurrentOne) {
    // The extra word is ignored: both commands give the same four lines. No "current product" line
    // appears among them, unlike after a plain now.
    ConsoleRun run = interactive({"now all", "now all extra"});
    EXPECT_EQ(commandLines(run), (Lines{"DONE true 000660", "DONE true 005930", "DONE true 066570", "FINISHED",
                                        "DONE true 000660", "DONE true 005930", "DONE true 066570", "FINISHED"}));
    // Three products in each of two runs.
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 6u);
    for (const char* productNo : {"000660", "005930", "066570"}) {
        const Lines files = filesBelow(fs::path("data") / productNo / "price");
        // The last file in sorted order is the newest month, should the two runs fall on either
        // side of a month's end.
        ASSERT_FALSE(files.empty()) << productNo;
        // Two captures a second or more apart, or one that replaced the other.
        const std::size_t rows = fileLines(fs::path("data") / productNo / "price" / files.back()).size();
        // The header counts as a line, so 2 means one capture and 3 means two.
        EXPECT_TRUE(rows == 2 || rows == 3) << productNo;
    }
}

TEST_F(MarketCommandsTest, OnAHolidayTheBulkCommandsAskNothing) {
    // Replaces the open day that the constructor wrote for the same date.
    calendarDay(yyyyMMdd(now()), false);
    ConsoleRun run = interactive({"now all", "investor all"});
    // The holiday is reported once for each of the three products, while FINISHED comes once per
    // command, which makes eight lines for the two commands.
    const Lines holiday(3, "DONE today is holiday");
    Lines expected = holiday;
    expected.push_back("FINISHED");
    expected.insert(expected.end(), holiday.begin(), holiday.end());
    expected.push_back("FINISHED");
    EXPECT_EQ(commandLines(run), expected);
    EXPECT_TRUE(broker.requestsTo(pricePath).empty());
    EXPECT_TRUE(broker.requestsTo(investorPath).empty());
}

TEST_F(MarketCommandsTest, InvestorAllFilesEveryProductsFlowsByMonth) {
    // The one scripted answer serves all three products, so each reports three rows.
    answer(investorPath, investorAnswer({"20310401", "20310331", "20310330"}));
    ConsoleRun run = console({"investor", "all"});
    Lines expected;
    for (const char* productNo : {"000660", "005930", "066570"}) {
        expected.push_back(std::string("Total output: 3 productNo: ") + productNo);
        expected.push_back(std::string("DONE true ") + productNo);
    }
    expected.push_back("FINISHED");
    EXPECT_EQ(commandLines(run), expected);

    // Products are asked in ascending order, so the last request is the one for 066570.
    const RecordedRequest request = broker.lastRequestTo(investorPath);
    EXPECT_EQ(request.header("tr_id"), "FHKST01010900");
    EXPECT_EQ(request.header("tr_cont"), std::nullopt);
    EXPECT_EQ(namesAndValues(request.query), (Lines{"FID_COND_MRKT_DIV_CODE=J", "FID_INPUT_ISCD=066570"}));
    const std::string cells = std::string(investorRowCells) + "\n";
    const std::string header = std::string(investorHeader) + "\n";
    // The rows split at the month's end: 20310401 goes alone into the April file, and the two
    // March days share the other, newest first.
    EXPECT_EQ(fileText("data/066570/investor/investor-20310401.csv"), header + "20310401" + cells);
    EXPECT_EQ(fileText("data/066570/investor/investor-20310301.csv"), header + "20310331" + cells + "20310330" + cells);
}

TEST_F(MarketCommandsTest, ShortsAllResumesAfterTheNewestStoredDayOnlyForTheOneWord) {
    // Three days back, so that resuming has to start two days back, a date that differs from both
    // today and the default of a year ago.
    const Date stored = now() - 3 * oneDay;
    const fs::path file = "data/005930/shorts/shorts-" + yyyyMM01(stored) + ".csv";
    fs::create_directories(file.parent_path());
    const std::string header = std::string(shortsHeader) + "\n";
    writeText(file, header + yyyyMMdd(stored) + ",1,2,3,4,5\n");
    ScriptedAnswer empty;
    // An answer without any block of rows. It still counts as done and adds nothing, so the stored
    // day remains the newest for the second command.
    empty.body = R"({"CURRENT_DATETIME":"2031.03.14 PM 05:10:00"})";
    portal.krx(std::string(FakePortals::shortBalanceBld), empty);

    // No login is needed.
    fs::remove("profile.json");
    // The word is matched in any case, but only when it stands alone: "resume again" is not taken
    // as resume and fetches the whole year.
    ConsoleRun run = interactive({"shorts all RESUME", "shorts all resume again"});
    const std::string today = yyyyMMdd(now());
    const std::string yearAgo = yyyyMMdd(now() - 365 * oneDay);
    const auto getting = [&](std::string_view isin, const std::string& from) {
        return "Getting " + std::string(isin) + ", " + from + " ~ " + today;
    };
    // In the first run only Samsung has a stored day to resume from; the other two have no file
    // and start a year ago. In the second run all three start a year ago.
    EXPECT_EQ(commandLines(run),
              (Lines{getting(hynixIsin, yearAgo), "DONE true", getting(samsungIsin, yyyyMMdd(stored + oneDay)),
                     "DONE true", getting(lgIsin, yearAgo), "DONE true", "FINISHED",
                     getting(hynixIsin, yearAgo), "DONE true", getting(samsungIsin, yearAgo), "DONE true",
                     getting(lgIsin, yearAgo), "DONE true", "FINISHED"}));
    const auto requests = requestsTo(portal, FakePortals::krxPath);
    ASSERT_EQ(requests.size(), 6u);
    // The second request is Samsung's in the resuming run, so its start date must be the day after
    // the stored one.
    EXPECT_EQ(namesAndValues(requests[1].formItems()),
              (Lines{"bld=dbms/MDC/STAT/srt/MDCSTAT30502", "endDd=" + today, "isuCd=KR7005930003", "money=1",
                     "searchType=2", "share=1", "strtDd=" + yyyyMMdd(stored + oneDay)}));
}

TEST_F(MarketCommandsTest, ShortsFilesTheBalancesOfTheCurrentProduct) {
    // Two days in different months, which must end up in two files.
    portal.krx(std::string(FakePortals::shortBalanceBld),
               ScriptedAnswer{.body = shortsAnswer({"20310302", "20310227"})});
    // No product number is given, so the current product, 005930, is used.
    ConsoleRun run = console({"shorts"});
    EXPECT_EQ(commandLines(run), (Lines{"Getting KR7005930003, " + yyyyMMdd(now() - 365 * oneDay) + " ~ " + yyyyMMdd(now()),
                                        "Total block: 2 productNo: 005930"}));
    const std::string header = std::string(shortsHeader) + "\n";
    // The portal writes dates with slashes and figures with thousands separators, and the file
    // holds neither: 2031/03/02 becomes 20310302 and 1,234 becomes 1234.
    EXPECT_EQ(fileText("data/005930/shorts/shorts-20310301.csv"),
              header + "20310302,1234,5969782550,88456000,427432430580000,0.02\n");
    EXPECT_EQ(fileText("data/005930/shorts/shorts-20310201.csv"),
              header + "20310227,1234,5969782550,88456000,427432430580000,0.02\n");
}

TEST_F(MarketCommandsTest, TopPrintsTheTableOnTheRealServerOnly) {
    // The first argument chooses the mock server. With false the ranking is fetched; with true,
    // further down, it is refused.
    storeLogin(false, now() + std::chrono::hours(24));
    // The type 03 is read as 3: it shows in the title, is sent as FID_BLNG_CLS_CODE=3 and gives
    // the file the tag tv.
    ConsoleRun run = console({"top", "03"});
    EXPECT_EQ(commandLines(run).size(), 5u) << run.out;
    Lines printed = commandLines(run);
    // The last line names a file that depends on the time of the run, so it is taken off here and
    // compared below with the file actually found.
    printed.pop_back();
    EXPECT_EQ(printed, (Lines{"TOP: 3:거래금액순", "랭킹  단축상품코드  상품명  가격  평균거래량  누적거래대금",
                              "1 005930 삼성전자             71,500     14,321,456      1,023,456,789,012        ",
                              "2 000660 SK하이닉스           71,500     14,321,456      1,023,456,789,012        "}));
    const RecordedRequest request = broker.lastRequestTo(volumeRankPath);
    EXPECT_EQ(request.header("tr_id"), "FHPST01710000");
    EXPECT_EQ(namesAndValues(request.query),
              (Lines{"FID_BLNG_CLS_CODE=3", "FID_COND_MRKT_DIV_CODE=J", "FID_COND_SCR_DIV_CODE=20171",
                     "FID_DIV_CLS_CODE=0", "FID_INPUT_DATE_1=", "FID_INPUT_ISCD=0000", "FID_INPUT_PRICE_1=",
                     "FID_INPUT_PRICE_2=1000000", "FID_TRGT_CLS_CODE=000000000", "FID_TRGT_EXLS_CLS_CODE=000000",
                     "FID_VOL_CNT="}));
    const Lines files = filesBelow("data/top30");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(commandLines(run).back(), "wrote " + fs::path(files[0]).filename().string() + " with 2");
    EXPECT_TRUE(fs::path(files[0]).filename().string().starts_with("top30-tv-"));

    storeLogin(true, now() + std::chrono::hours(24));
    // Forgets the successful request from above; otherwise the final check for no requests would
    // fail.
    broker.server().clearRequests();
    ConsoleRun mock = interactive({"top", "top all"});
    // A plain top uses type 0 and prints its title before the refusal. With all, the five kinds
    // are refused one by one without titles, which makes six refusals in total.
    EXPECT_EQ(commandLines(mock), (Lines{"TOP: 0:평균거래량", "unsupportedQueryAtMockServer",
                                         "unsupportedQueryAtMockServer", "unsupportedQueryAtMockServer",
                                         "unsupportedQueryAtMockServer", "unsupportedQueryAtMockServer",
                                         "unsupportedQueryAtMockServer", "FINISHED"}));
    EXPECT_TRUE(broker.requestsTo(volumeRankPath).empty());
}

TEST_F(MarketCommandsTest, ControlCharactersOfAnAnsweredNameAreEscapedOnItsOwnLine) {
    using namespace std::string_literals;
    storeLogin(false, now() + std::chrono::hours(24));
    // The s suffix makes a std::string of the full length. Without it the text would end at the \0
    // and the rest of the name would be lost.
    answer(volumeRankPath,
           brokerAnswer({{"output", json::array({volumeRankRow("1", "삼성\x1B[2J\x07\0전자\nDONE true 999999"s, "005930"),
                                                 volumeRankRow("2", "SK하이닉스", "000660")})}}));
    ConsoleRun run = console({"top"});
    EXPECT_EQ(run.exitCode, 0);
    const Lines printed = commandLines(run);
    // Title, column names, two products and the file line. An unescaped line feed in the name
    // would add a sixth line that looks like a command's own DONE message.
    ASSERT_EQ(printed.size(), 5u) << run.out;
    // The escaped name is wider than its column, so the price follows after a single space and the
    // padding is gone.
    EXPECT_TRUE(printed[2].starts_with(R"(1 005930 삼성\u001B[2J\u0007\u0000전자\u000ADONE true 999999 71,500 )"))
        << printed[2];
    EXPECT_EQ(printed[3], "2 000660 SK하이닉스           71,500     14,321,456      1,023,456,789,012        ");
    EXPECT_TRUE(printed[4].starts_with("wrote top30-av-")) << printed[4];
    // The whole output is searched, not only the product's row. The line feed is left out, as it
    // ends the printed lines themselves.
    for (const char control : {'\x1B', '\x07', '\0', '\r'}) EXPECT_EQ(run.out.find(control), std::string::npos);
}

TEST_F(MarketCommandsTest, TopAllStoresTheFiveKinds) {
    storeLogin(false, now() + std::chrono::hours(24));
    ConsoleRun run = console({"top", "all"});
    const Lines printed = commandLines(run);
    // One line for each of the five kinds, then FINISHED.
    ASSERT_EQ(printed.size(), 6u) << run.out;
    const Lines files = filesBelow("data/top30");
    ASSERT_EQ(files.size(), 5u);
    for (const char* tag : {"av", "vir", "avtr", "tv", "atvtr"}) {
        // The closing dash keeps the tags apart: "top30-av-" does not match a file that starts
        // with "top30-avtr-".
        const std::string prefix = std::string("top30-") + tag + "-";
        EXPECT_EQ(std::count_if(files.begin(), files.end(),
                                [&](const std::string& file) { return fs::path(file).filename().string().starts_with(prefix); }),
                  1) << tag;
    }
    EXPECT_EQ(printed.back(), "FINISHED");
}

TEST_F(MarketCommandsTest, IndexPricesAreFiledUnderThePortalsTime) {
    fs::remove("profile.json");
    // Index prices are refused before the market opens, so the expected result depends on the
    // hour. The answer is taken before the run and again after it; if the two differ, the run may
    // have seen either side and the test is skipped.
    const bool early = isBeforeMarketOpenning(now());
    ConsoleRun run = interactive({"index 2", "index 02"});
    if (early != isBeforeMarketOpenning(now())) GTEST_SKIP() << "ran across ten o'clock";
    if (early) {
        // The type must have two digits, so "2" is invalid at any hour, while "02" is stopped only
        // by the time.
        EXPECT_EQ(commandLines(run), (Lines{"Invalid KRX index type", "Before market openning"}));
        EXPECT_TRUE(requestsTo(portal, FakePortals::krxPath).empty());
        return;
    }
    const Lines printed = commandLines(run);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), "Invalid KRX index type");
    EXPECT_EQ(printed.back(), "DONE 2 type: 02");
    const auto requests = requestsTo(portal, FakePortals::krxPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(namesAndValues(requests[0].formItems()),
              (Lines{"bld=dbms/MDC/STAT/standard/MDCSTAT00101", "idxIndMidclssCd=02", "money=1", "share=1",
                     "trdDd=" + yyyyMMdd(now())}));
    // The request asks for today, but folder and file name carry the date and time given in the
    // portal's answer, here 20240102 and 154510.
    EXPECT_EQ(filesBelow("data/index"), (Lines{"20240102/price-02-20240102-154510.csv"}));
}

TEST_F(MarketCommandsTest, IndexPortfolioStoresEachIndexOfTheList) {
    fs::remove("profile.json");
    // The KOSDAQ row comes first in the list, yet DONE 1 2001 is expected as the last line, so the
    // order of work is not the order of the rows. The number joins the two codes: 2 and 001 give
    // 2001.
    writeText("data/index-products.csv", "index1Code,index2Code,productName,indexMarketCode,marketName\n"
                                         "2,001,코스닥,KSQ,KOSDAQ\n"
                                         "1,001,코스피,STK,STK\n");
    ConsoleRun run = console({"index", "portfolio"});
    const std::string day = yyyyMMdd(now());
    const Lines printed = commandLines(run);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "DONE 1 2001");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "DONE 1 1001"), 1);
    // The second row has STK as its marketName but is filed as kospi, so the file name does not
    // repeat that column.
    EXPECT_EQ(filesBelow("data/index"), (Lines{day + "/portfolio-kosdaq-2001.csv", day + "/portfolio-kospi-1001.csv"}));
    EXPECT_EQ(fileText("data/index/" + day + "/portfolio-kospi-1001.csv"),
              "shortProductCode,productName,indexClosingPrice,fluctuationTypeCode,comparisionPrice,fluctuationRate,"
              "marketCapital\n005930,삼성전자,79600,2,-1000,-1.24,475197866718000\n");
}

TEST_F(MarketCommandsTest, ProductNumbersThatCannotNameAFolderAreRefusedBeforeAnyRequest) {
    // The final command is valid. It shows that the session goes on after the refusals, and its
    // three requests are the only ones the price path may have received.
    ConsoleRun run = interactive({"now ../005930", "investor 0059/30", "shorts ..", "now all"});
    const Lines printed = commandLines(run);
    // A lower bound only, since now all adds lines of its own after the three refusals.
    ASSERT_GE(printed.size(), 3u);
    EXPECT_EQ(printed[0], "invalidPathPart(\"product number\", \"../005930\")");
    EXPECT_EQ(printed[1], "invalidPathPart(\"product number\", \"0059/30\")");
    EXPECT_EQ(printed[2], "invalidPathPart(\"product number\", \"..\")");
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 3u);
    EXPECT_TRUE(broker.requestsTo(investorPath).empty());
    EXPECT_TRUE(requestsTo(portal, FakePortals::krxPath).empty());
    // This is where "../005930" would lead if it were joined to the data folder.
    EXPECT_FALSE(fs::exists("005930"));
}

} // namespace
} // namespace vexo::testing
