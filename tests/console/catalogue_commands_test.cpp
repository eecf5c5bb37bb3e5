/*
 * Runs the commands that refresh, load and search the product and index tables and the one that
 * answers whether a day is a holiday. The tests script the answers of a fake portal and a fake
 * broker, run commands, and then compare the printed lines, the files below data and the requests
 * that arrived. Commands passed together to interactive share one catalogue in memory, while
 * separate console calls share what is stored in files. That difference matters wherever a test
 * updates a table first and loads or searches it afterwards.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console_fixture.hpp"
#include "vexome/common/files.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using nlohmann::json;

constexpr std::string_view holidayPath = "/uapi/domestic-stock/v1/quotations/chk-holiday";
// Whole files are compared with this text, so its spelling, column order and final line end must
// equal what the program writes.
constexpr std::string_view holidayHeader = "baseDate,weekday,businessDayOpened,tradingDayOpened,peningDay,settlementDay\n";

// Counts back from now() in steps of 24 hours, so 0 is today. The update starts from today, which
// is why its answers cannot be scripted for a fixed date.
std::string dayBefore(int days) { return yyyyMMdd(now() - std::chrono::hours(24 * days)); }

// The lines that begin with the prefix, in order.
Lines startingWith(const Lines& lines, std::string_view prefix) {
    Lines found;
    for (const auto& line : lines)
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

// One flag sets all four day columns, and the weekday is "02" whatever the day. A stored row with
// another weekday therefore shows whether it was replaced.
json calendarRow(std::string_view day, bool open) {
    return {{"bass_dt", day}, {"wday_dvsn_cd", "02"}, {"bzdy_yn", open ? "Y" : "N"},
            {"tr_day_yn", open ? "Y" : "N"}, {"opnd_yn", open ? "Y" : "N"}, {"sttl_day_yn", open ? "Y" : "N"}};
}

std::string calendarAnswer(const json& rows) {
    return json{{"ctx_area_nk", ""}, {"ctx_area_fk", ""}, {"output", rows}, {"rt_cd", "0"}, {"msg_cd", "KIOK0500"},
                {"msg1", "조회가 계속됩니다..다음버튼을 Click 하십시오."}}
        .dump();
}

class CatalogueCommandsTest : public ConsoleTest {};

TEST_F(CatalogueCommandsTest, UpdateShopStepsBackToTheNewestDayWithProducts) {
    // The two newer days have no scripted products, so the update has to step back twice,
    // reporting emptyData each time, before it finds these rows.
    portal.products(dayBefore(2), 2,
                    {"[" + FakePortals::item("005930", samsungIsin, "삼성전자") + "," +
                     FakePortals::item("A000660", hynixIsin, "SK하이닉스") + "]"});
    // The catalogue in memory changes only with "load shop"; the seven-character code reads as six.
    ConsoleRun run = interactive({"update shop", "look 하이닉스", "load shop", "look 하이닉스"});
    Lines lines = commandLines(run);
    EXPECT_EQ(startingWith(lines, "try to get shop at date "),
              (Lines{"try to get shop at date " + dayBefore(0), "try to get shop at date " + dayBefore(1),
                     "try to get shop at date " + dayBefore(2)}));
    EXPECT_EQ(startingWith(lines, "emptyData").size(), 2u) << run.out;
    // The position is asserted before it is used, since wrote + 1 would be undefined at the end of
    // the list.
    auto wrote = std::find(lines.begin(), lines.end(), "wrote shop-products.csv with 2");
    ASSERT_NE(wrote, lines.end()) << run.out;
    const Lines after(wrote + 1, lines.end());
    // Seven lines remain: one for the search that finds nothing, one for the load, and five for
    // the group the second search prints.
    ASSERT_EQ(after.size(), 7u) << run.out;
    EXPECT_EQ(after[0], "No products like 하이닉스");
    EXPECT_EQ(after[1], "load products 2 with 2 key");
    EXPECT_EQ(after[2], "\t ISIN:  KR7000660001");
    EXPECT_EQ(after.back(), "current product 000660 SK하이닉스");

    Lines file = fileLines("data/shop-products.csv");
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0], "baseDate,shortCode,isinCode,marketCategory,itemName,corporationNo");
    // The file keeps the code as the portal sent it, A000660; the A is dropped on loading, as the
    // "current product" line shows. The date is the row's own and not the day that was asked for.
    EXPECT_EQ(file[2], "20240102,A000660,KR7000660001,KOSPI,SK하이닉스,1301110006246");
}

TEST_F(CatalogueCommandsTest, UpdateShopKeepsTheFileWhenNoDayHasProducts) {
    writeCatalogue();
    const std::string before = fileText("data/shop-products.csv");
    Lines lines = commandLines(console({"update shop"}));
    // No products are scripted, so the update gives up after seven days, today and the six before
    // it, with one request for each.
    EXPECT_EQ(startingWith(lines, "try to get shop at date ").size(), 7u);
    EXPECT_EQ(startingWith(lines, "wrote ").size(), 0u);
    EXPECT_EQ(fileText("data/shop-products.csv"), before);
    EXPECT_EQ(requestsTo(portal, FakePortals::productPath).size(), 7u);
}

TEST_F(CatalogueCommandsTest, UpdateShopWithoutAKeyFileFetchesNothing) {
    // Without this file the command stops before any request.
    fs::remove("shop-server.json");
    EXPECT_EQ(commandLines(console({"update shop"})), Lines{"Invalid shop instance"});
    EXPECT_TRUE(requestsTo(portal, FakePortals::productPath).empty());
}

TEST_F(CatalogueCommandsTest, LookPrintsEachMatchingGroupAndMakesItCurrent) {
    writeCatalogue();
    ConsoleRun run = interactive({"look", "look 없는", "look 전자 extra words"});
    // Names are padded to 20 columns, with a Hangul syllable counting as two: LG전자 takes 2 + 4 = 6
    // and gets 14 spaces, 삼성전자 takes 8 and gets 12. In the third command the words after the first
    // are ignored. Each match becomes current in turn, so the last one printed stays current.
    const Lines expected{
        "No target name",
        "No products like 없는",
        "\t ISIN:  KR7066570003",
        "\t 상품명:  LG전자" + std::string(14, ' '),
        "\t 단축코드:  066570",
        "\t 시장구분:  KOSPI \t 기준일자:  20240102",
        "current product 066570 LG전자",
        "\t ISIN:  KR7005930003",
        "\t 상품명:  삼성전자" + std::string(12, ' '),
        "\t 단축코드:  005930",
        "\t 시장구분:  KOSPI \t 기준일자:  20240102",
        "current product 005930 삼성전자",
    };
    EXPECT_EQ(commandLines(run), expected);
}

TEST_F(CatalogueCommandsTest, UpdateIndexWritesTheListAndLoadIndexReadsIt) {
    ConsoleRun run = interactive({"update index", "load index"});
    Lines lines = commandLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], "DONE 4");
    EXPECT_EQ(lines[1], "load indices 4 with 4 key");
    Lines file = fileLines("data/index-products.csv");
    // Four indices and the header line.
    ASSERT_EQ(file.size(), 5u);
    EXPECT_EQ(file[0], "index1Code,index2Code,productName,indexMarketCode,marketName");
    EXPECT_EQ(file[1], "1,001,코스피,STK,STK");

    // The next start loads it too.
    EXPECT_TRUE(hasLine(console({"showcase"}).lines(), "load indices 4 with 4 key"));
}

TEST_F(CatalogueCommandsTest, UpdateIndexWritesNothingForAnEmptyListOrAFailure) {
    // An empty list is a success with a count of 0, yet no file is created, so a table of nothing
    // but a header never appears here.
    portal.krx(std::string(FakePortals::allIndicesBld),
               ScriptedAnswer{200, R"({"block1":[],"CURRENT_DATETIME":"2024.01.02 AM 09:05:00"})"});
    EXPECT_EQ(commandLines(console({"update index"})), Lines{"DONE 0"});
    EXPECT_FALSE(fs::exists("data/index-products.csv"));

    portal.krx(std::string(FakePortals::allIndicesBld), ScriptedAnswer{400, "LOGOUT", "text/html"});
    Lines lines = commandLines(console({"update index"}));
    ASSERT_EQ(lines.size(), 1u);
    // The wording of the failure is left open; what counts is one line that does not report
    // success.
    EXPECT_FALSE(lines[0].starts_with("DONE")) << lines[0];
    EXPECT_FALSE(fs::exists("data/index-products.csv"));
}

TEST_F(CatalogueCommandsTest, HolidayAnswersFromTheStoredCalendarWithoutALogin) {
    fs::create_directories("data");
    // Today needs a row of its own, because five of the seven commands below end up asking about
    // today.
    writeText("data/holiday.csv", std::string(holidayHeader) + "20240101,02,N,N,N,N\n20240102,03,Y,Y,Y,Y\n" +
                                      dayBefore(0) + ",04,Y,Y,Y,Y\n");
    // The last three arguments are no dates: seven digits, three separate words and month 13. They
    // fall back to today instead of failing. Had "2024 01 01" been joined to 20240101, the answer
    // would be holiday.
    ConsoleRun run = interactive({"holiday 20240101", "holiday 20240102", "holiday", "holiday " + dayBefore(0),
                                  "holiday 2024011", "holiday 2024 01 01", "holiday 20241399"});
    const Lines expected{
        "DONE 20240101 is holiday",   "DONE 20240102 is business day", "DONE today is business day",
        "DONE today is business day", "DONE today is business day",    "DONE today is business day",
        "DONE today is business day",
    };
    EXPECT_EQ(commandLines(run), expected);
    EXPECT_TRUE(broker.requestsTo(holidayPath).empty());
}

TEST_F(CatalogueCommandsTest, HolidayAsksTheBrokerAndMergesItsCalendar) {
    storeLogin();
    fs::create_directories("data");
    // The file lacks 20240101, which forces the request, and holds 20240102 as a business day,
    // which the answer contradicts.
    writeText("data/holiday.csv", std::string(holidayHeader) + "20231229,06,Y,Y,Y,Y\n20240102,03,Y,Y,Y,Y\n");
    // The rows come newest first, so the order in the file has to come from the merge.
    broker.server().answer(std::string(holidayPath),
                           ScriptedAnswer{200, calendarAnswer(json::array({calendarRow("20240102", false),
                                                                           calendarRow("20240101", false)}))});
    Lines lines = commandLines(console({"holiday", "20240101"}));
    ASSERT_EQ(lines.size(), 2u);
    // This line comes from the stored calendar, which has no row for the day; the broker is asked
    // after it.
    EXPECT_EQ(lines[0], "noData");
    EXPECT_EQ(lines[1], "DONE 20240101 is holiday");
    auto asked = broker.requestsTo(holidayPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryItem("BASS_DT"), "20240101");
    // The broker's rows replace the stored rows of their days; oldest first.
    EXPECT_EQ(fileText("data/holiday.csv"), std::string(holidayHeader) +
                                                "20231229,06,Y,Y,Y,Y\n20240101,02,N,N,N,N\n20240102,02,N,N,N,N\n");

    // Now the file knows the day: no second request.
    EXPECT_EQ(commandLines(console({"holiday", "20240101"})), Lines{"DONE 20240101 is holiday"});
    // Still 1, counted over both runs: the second run found the day in the file that the first one
    // wrote.
    EXPECT_EQ(broker.requestsTo(holidayPath).size(), 1u);
}

// The logged-out run has to come first, since both the login and the calendar file would change
// its result.
TEST_F(CatalogueCommandsTest, HolidayWithoutACalendarFile) {
    // Logged out there is no one to ask.
    Lines lines = commandLines(console({"holiday", "20240101"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("holiday.csv"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "invalidAccessToken");

    // Logged in, the answer creates the file; a day the answer lacks is no answer.
    storeLogin();
    // The answer holds 20240102 alone. The first command finds its day there; the second looks for
    // 20240105 and prints noData twice.
    broker.server().answer(std::string(holidayPath),
                           ScriptedAnswer{200, calendarAnswer(json::array({calendarRow("20240102", true)}))});
    lines = commandLines(interactive({"holiday 20240102", "holiday 20240105"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "DONE 20240102 is business day");
    EXPECT_EQ(lines[2], "noData");
    EXPECT_EQ(lines[3], "noData");
    // One row for 20240102 remains after both commands, with no duplicate and nothing stored for
    // 20240105.
    EXPECT_EQ(fileText("data/holiday.csv"), std::string(holidayHeader) + "20240102,02,Y,Y,Y,Y\n");
}

// One portal row that cannot name a file is left out when the table is written, so that the
// table, the next "load" and every later start keep the rest.
TEST_F(CatalogueCommandsTest, UpdatesLeaveOutRowsThatCannotNameAFile) {
    // The bad row stands between two good ones, so the test also shows that writing goes on after
    // a row is left out.
    portal.products(dayBefore(0), 3,
                    {"[" + FakePortals::item("005930", samsungIsin, "삼성전자") + "," +
                     FakePortals::item("../../x", hynixIsin, "하이닉스 사칭") + "," +
                     FakePortals::item("066570", lgIsin, "LG전자") + "]"});
    portal.krx(std::string(FakePortals::allIndicesBld),
               ScriptedAnswer{200, R"({"block1":[{"full_code":"1","short_code":"001","codeName":"코스피","marketCode":"STK","marketName":"STK"},
{"full_code":"..","short_code":"001","codeName":"bad","marketCode":"STK","marketName":"STK"}],"CURRENT_DATETIME":"2024.01.02 AM 09:05:00"})"});
    Lines lines = commandLines(interactive({"update shop", "load shop", "update index", "load index"}));
    EXPECT_TRUE(hasLine(lines, "left out 1 row whose product number or ISIN cannot name a file")) << lines.size();
    EXPECT_TRUE(hasLine(lines, "wrote shop-products.csv with 2"));
    EXPECT_TRUE(hasLine(lines, "load products 2 with 2 key"));
    EXPECT_TRUE(hasLine(lines, "left out 1 row whose index code cannot name a file"));
    // The count is taken after the bad row is dropped: two rows came and one was written.
    EXPECT_TRUE(hasLine(lines, "DONE 1"));
    EXPECT_TRUE(hasLine(lines, "load indices 1 with 1 key"));
    // The header and the two rows that were kept.
    EXPECT_EQ(fileLines("data/shop-products.csv").size(), 3u);
    EXPECT_EQ(fileText("data/shop-products.csv").find("../"), std::string::npos);

    const Lines next = console({"showcase"}).lines();
    EXPECT_TRUE(hasLine(next, "load products 2 with 2 key"));
    EXPECT_TRUE(hasLine(next, "load indices 1 with 1 key"));
}

// A table an older version wrote with such a row still loads, without it.
TEST_F(CatalogueCommandsTest, AStoredBadRowIsSkippedAtStart) {
    writeCatalogue();
    // Appended directly to the file, so the row bypasses the check made by "update shop" and has
    // to be caught on loading.
    writeAppending("20240102,../../x,KR7000660002,KOSPI,x,1\n", "data/shop-products.csv");
    const Lines lines = console({"showcase"}).lines();
    // The message shows the code after it was shortened: "../../x" has seven characters, and like
    // A000660 it loses the first, which leaves "./../x".
    EXPECT_TRUE(hasLine(lines, R"(shop-products.csv: invalidPathPart("product number", "./../x") - the row is skipped)"));
    // The three products of the catalogue are all loaded, so a bad row costs nothing but itself.
    EXPECT_TRUE(hasLine(lines, "load products 3 with 3 key"));
}

} // namespace
} // namespace vexo::testing
