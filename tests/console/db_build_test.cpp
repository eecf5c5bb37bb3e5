/*
 * Builds candle stores from csv files through the console's db commands and checks both the
 * printed lines and what was stored. Each test writes its csv files first, runs one or more
 * builds, then reads the result back with count, select or validate. Stores stay on disk between
 * the commands of a test, which is what the repeat, resume and kill tests rely on. Lines with an
 * elapsed time are compared by their beginning only, since the time differs from run to run.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "db_fixture.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines startingWith(const Lines& lines, std::string_view prefix) {
    Lines found;
    for (const auto& line : lines)
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

class DbBuildTest : public CandleDbTest {};

TEST_F(DbBuildTest, KeepsTheTradingWindowBothEndsIncluded) {
    // Of the seven rows three count: 090000, 120000 and 180000. 085959 and 180001 lie one second
    // outside the window, and "0900" and "9000000" do not have six digits.
    writeMinutes("005930", "20240102",
                 {{"180001"}, {"180000"}, {"120000"}, {"090000"}, {"085959"}, {"0900"}, {"9000000"}});
    const Lines built = db("candle build 005930");
    // No year was given, so the text between "at" and the dots is empty and two blanks meet.
    EXPECT_EQ(built[0], "Collecting candle csv for 005930 at  .....");
    EXPECT_EQ(built[1], "Building total candle files... 1");
    EXPECT_EQ(built[2], "Building candle db for productNo: 005930, csv: 1, step: 1/1");
    ASSERT_EQ(built.size(), 4u);
    EXPECT_TRUE(built[3].starts_with("Success candle db with elapsed time: ")) << built[3];
    EXPECT_EQ(db("candle count 005930 2024"), (Lines{"Total db item count: 3 for productNo: 005930, year: 2024"}));
    // The hour 18 finds just 180000, which shows again that 180001 was left out.
    EXPECT_EQ(db("candle 005930 20240102 18"), (Lines{"Total selected db item count: 1 for product: 005930, at: 20240102 18"}));
}

TEST_F(DbBuildTest, BuildingTwiceStoresNothingNew) {
    const fs::path first = writeSeconds("005930", "20240102", 5);
    const fs::path second = writeSeconds("005930", "20240103", 4);
    const Lines once = db("candle build 005930 2024");
    EXPECT_TRUE(startingWith(once, "Skipped").empty());
    const Lines twice = db("candle build 005930 2024");
    // The second build names each file as skipped, in date order, and the count stays at 5 + 4 =
    // 9.
    EXPECT_EQ(startingWith(twice, "Skipped"), (Lines{"Skipped by first validation: " + fileUrl(first),
                                                     "Skipped by first validation: " + fileUrl(second)}));
    EXPECT_EQ(db("candle count 005930 2024"), (Lines{"Total db item count: 9 for productNo: 005930, year: 2024"}));
}

TEST_F(DbBuildTest, AFileThatCannotBePackedStopsItsProductOnly) {
    writeSeconds("000660", "20240102", 3);
    writeSeconds("000660", "20240103", 2);
    // The bad price is in the second row, after a good one. That good row must not be stored
    // either: the count below is 3 + 2 = 5, the two files before this one.
    writeMinutes("000660", "20240104", {{"090000"}, {"090100", "71000x"}, {"090200"}});
    writeSeconds("000660", "20240105", 2); // after the failing file: never read
    writeSeconds("005930", "20240102", 4);
    const Lines built = db("candle build all 2024");
    // The closing line holds a time, so it is compared with itself here and checked by its
    // beginning below. The error ends 000660 at its third file, while 005930 is still built.
    EXPECT_EQ(built, (Lines{"Collecting candle csv for all at 2024 .....", "Building total candle files... 5",
                            "Building candle db for productNo: 000660, csv: 4, step: 1/2",
                            "invalidCandleValue(\"20240104090100: currentStockPrice = 71000x\")", "Stopped by error",
                            "Building candle db for productNo: 005930, csv: 1, step: 2/2", built.back()}));
    EXPECT_TRUE(built.back().starts_with("Success candle db with elapsed time: "));
    EXPECT_EQ(db("candle count 000660 2024"), (Lines{"Total db item count: 5 for productNo: 000660, year: 2024"}));
    EXPECT_EQ(db("candle count 005930 2024"), (Lines{"Total db item count: 4 for productNo: 005930, year: 2024"}));
}

TEST_F(DbBuildTest, ResumeSkipsTheYearsThatHaveAStoreOnlyWhenGivenAYear) {
    writeSeconds("000003", "20240102", 1);
    writeSeconds("000660", "20240102", 2);
    writeSeconds("005930", "20240102", 3);
    // Gives 000660 a real store; 000003 gets only an empty folder, so the skip rests on the folder
    // being there and not on its content.
    db("candle build 000660");
    // A store left half-built counts as there.
    fs::create_directories(store("000003", "2024"));
    const Lines resumed = db("candle build resume 2024");
    // Eight lines in all means that a skipped product prints no success line of its own.
    ASSERT_EQ(resumed.size(), 8u);
    EXPECT_EQ(Lines(resumed.begin(), resumed.begin() + 7),
              (Lines{"Collecting candle csv for all at 2024 .....", "Building total candle files... 3",
                     "Building candle db for productNo: 000003, csv: 1, step: 1/3",
                     "Skipping to build candle db for productNo: 000003 by resume",
                     "Building candle db for productNo: 000660, csv: 1, step: 2/3",
                     "Skipping to build candle db for productNo: 000660 by resume",
                     "Building candle db for productNo: 005930, csv: 1, step: 3/3"}));
    EXPECT_TRUE(resumed[7].starts_with("Success candle db with elapsed time: ")) << resumed[7];
}

TEST_F(DbBuildTest, ResumeWithoutAYearBuildsEverything) {
    writeSeconds("000660", "20240102", 2);
    writeSeconds("005930", "20240102", 3);
    db("candle build 000660");
    const Lines resumed = db("candle build resume");
    EXPECT_EQ(resumed[0], "Collecting candle csv for all at  .....");
    EXPECT_TRUE(startingWith(resumed, "Skipping").empty());
    // Both products are built, so each reports success. 000660 was already stored, so its one file
    // is the one skipped by validation.
    EXPECT_EQ(startingWith(resumed, "Success").size(), 2u);
    // The stored product was looked up and found.
    EXPECT_EQ(startingWith(resumed, "Skipped by first validation: ").size(), 1u);
}

TEST_F(DbBuildTest, YearMonthAndDayChooseTheFilesAsTexts) {
    writeSeconds("005930", "20231228", 1);
    writeSeconds("005930", "20240102", 2);
    writeSeconds("005930", "20240103", 3);
    writeSeconds("005930", "20240202", 4);
    struct Case {
        const char* words;
        const char* collecting;
        const char* total;
    };
    // In the third case 13 is no month, so year and day remain: the printed text is 202403, and
    // the one file counted is 20240103. In the last case 24 is no year, so all four files are
    // taken.
    const Case cases[] = {
        {"candle build 005930 2024 01 03", "Collecting candle csv for 005930 at 20240103 .....", "Building total candle files... 1"},
        {"candle build 005930 2024 01", "Collecting candle csv for 005930 at 202401 .....", "Building total candle files... 2"},
        // A word that fails its test is left out; the others still count.
        {"candle build 005930 2024 13 03", "Collecting candle csv for 005930 at 202403 .....", "Building total candle files... 1"},
        {"candle build all 24", "Collecting candle csv for all at  .....", "Building total candle files... 4"},
    };
    // The cases share one set of stores and overlap, yet the counts after the loop are those of
    // the files: 1 for 2023 and 2 + 3 + 4 = 9 for 2024.
    for (const auto& c : cases) {
        const Lines built = db(c.words);
        ASSERT_GE(built.size(), 2u) << c.words;
        EXPECT_EQ(built[0], c.collecting);
        EXPECT_EQ(built[1], c.total);
    }
    // Each file went to the store of its own year.
    EXPECT_EQ(db("candle count 005930 2023"), (Lines{"Total db item count: 1 for productNo: 005930, year: 2023"}));
    EXPECT_EQ(db("candle count 005930 2024"), (Lines{"Total db item count: 9 for productNo: 005930, year: 2024"}));
}

TEST_F(DbBuildTest, StoresReadableByLmdbsOwnTools) {
    const char* dump = "/usr/bin/mdb_dump";
    if (!fs::exists(dump)) GTEST_SKIP() << "no mdb_dump";
    writeMinutes("005930", "20240102", {{"090000"}, {"180000"}});
    db("candle build 005930");
    const ConsoleRun run = runProgram(dump, {store("005930", "2024").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines lines = run.lines();
    // mdb_dump prints this for a table that allows several values under one key, which the build
    // needs for trades within the same second.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "duplicates=1"), lines.end());
    const auto data = std::find(lines.begin(), lines.end(), "HEADER=END");
    ASSERT_NE(data, lines.end());
    // After the header the dump alternates key and value lines in key order, so 090000 comes
    // before 180000. The two rows differ only in their time, hence the equal values. A change to
    // the stored layout fails here.
    EXPECT_EQ(Lines(data + 1, lines.end()),
              (Lines{" 07886e20", " 040404040402499602d200011558000114f4000115bc000114903039", " 0788ecb0",
                     " 040404040402499602d200011558000114f4000115bc000114903039", "DATA=END"}));
}

TEST_F(DbBuildTest, AKilledBuildLeavesTheCommittedFiles) {
    writeSeconds("000001", "20240102", 3);
    writeSeconds("000002", "20240102", 500);
    // A repeated first row announces itself while this file's transaction is open.
    std::vector<Minute> repeated{{"090000", "1"}, {"090000", "1"}};
    // All 3000 rows share one time but have different prices, so each is an item of its own; with
    // the repeated row stored once, this file holds 3001 items.
    for (int i = 0; i < 3000; ++i) repeated.push_back({"090000", std::to_string(100 + i)});
    const fs::path second = writeMinutes("000002", "20240103", repeated);
    for (const char* day : {"20240104", "20240105", "20240108"}) writeSeconds("000002", day, 500);

    ConsoleOptions options;
    // The line names the second file, so the kill falls after the first file was committed. The
    // process may still get further before it dies, so the exact count cannot be known.
    options.killAtLine = "Skipped by first validation: " + fileUrl(second);
    ASSERT_TRUE(runConsole({"db", "candle", "build", "all"}, options).killedAtLine);

    // 000001 comes first in the build and was finished before the kill.
    EXPECT_EQ(db("candle count 000001 2024"), (Lines{"Total db item count: 3 for productNo: 000001, year: 2024"}));
    // Whole files only: the first, or the first and some of the files after it.
    const Lines counted = db("candle count 000002 2024");
    // The sums of whole files: 500, then 500 + 3001 = 3501, then 500 more for each later file up
    // to 5001. A number in between would mean that part of a file was kept.
    const std::set<std::string> possible{"500", "3501", "4001", "4501", "5001"};
    ASSERT_EQ(counted.size(), 1u) << counted.front();
    const std::string prefix = "Total db item count: ", suffix = " for productNo: 000002, year: 2024";
    ASSERT_TRUE(counted[0].starts_with(prefix) && counted[0].ends_with(suffix)) << counted[0];
    // The check above found both ends, so what lies between them is the number.
    const std::string items = counted[0].substr(prefix.size(), counted[0].size() - prefix.size() - suffix.size());
    EXPECT_TRUE(possible.contains(items)) << items;

    // Building again completes the store.
    db("candle build 000002");
    const Lines validated = db("candle validate 000002 2024");
    ASSERT_FALSE(validated.empty());
    EXPECT_TRUE(validated.back().starts_with("Success validate candle db")) << validated.back();
}

} // namespace
} // namespace vexo::testing
