/*
 * Builds stores from small minute files and checks what the select, count and validate commands
 * print about them. Most tests follow one path: write CSV files, run a build, then query the store
 * in a separate run, so the answer comes from what the build left on disk. Some change the CSV
 * files after the build to see how validation compares the two sides.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "db_fixture.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class DbQueryTest : public CandleDbTest {};

TEST_F(DbQueryTest, SelectsADayOrOneHourOfIt) {
    writeMinutes("005930", "20240102", {{"090000"}, {"093000"}, {"095959"}, {"100000"}, {"173000"}});
    writeMinutes("005930", "20240103", {{"090000"}});
    db("candle build 005930");
    struct Case {
        const char* words;
        const char* printed;
    };
    // The hour word needs two characters that read as a number: 09 matches 090000, 093000 and
    // 095959, and +1 reads as 1, is printed as 01 and matches nothing, while xx falls back to the
    // whole day.
    const Case cases[] = {
        {"candle 005930 20240102", "Total selected db item count: 5 for product: 005930, at: 20240102"},
        {"candle 005930 20240102 09", "Total selected db item count: 3 for product: 005930, at: 20240102 09"},
        // One character is no hour: the whole day.
        {"candle 005930 20240102 9", "Total selected db item count: 5 for product: 005930, at: 20240102"},
        {"candle 005930 20240102 +1", "Total selected db item count: 0 for product: 005930, at: 20240102 01"},
        {"candle 005930 20240102 17", "Total selected db item count: 1 for product: 005930, at: 20240102 17"},
        {"candle 005930 20240103 xx", "Total selected db item count: 1 for product: 005930, at: 20240103"},
        {"candle 005930 20240104", "Total selected db item count: 0 for product: 005930, at: 20240104"},
    };
    for (const auto& c : cases) EXPECT_EQ(db(c.words), (Lines{c.printed})) << c.words;
}

TEST_F(DbQueryTest, MissingStoresReportTheSystemsError) {
    const std::string missing = "general(2, \"No such file or directory\")";
    EXPECT_EQ(db("candle count 005930 2024"), (Lines{missing, "Total db item count: 0 for productNo: 005930, year: 2024"}));
    EXPECT_EQ(db("candle 005930 20240102"), (Lines{missing, "Total selected db item count: 0 for product: 005930, at: 20240102"}));
    // With a minute file present, validating 2024 gets as far as the missing store; 2023 ends
    // earlier because no CSV file belongs to it.
    writeMinutes("005930", "20240102", {{"090000"}});
    EXPECT_EQ(db("candle validate 005930 2024"), (Lines{"Collecting candle csv for 005930 at 2024 .....", missing}));
    EXPECT_EQ(db("candle validate 005930 2023"), (Lines{"Collecting candle csv for 005930 at 2023 .....",
                                                        "No csv files of productNo: 005930, year: 2023"}));
    // Asking for a store that is missing must not create one.
    EXPECT_FALSE(fs::exists("data-db"));
}

TEST_F(DbQueryTest, ValidationRightAfterABuildAgrees) {
    // The repeated 090000 row is stored once, and two more of the seven rows count on neither
    // side, so both totals are 4.
    writeMinutes("005930", "20240102", {{"085900"}, {"090000"}, {"090000"}, {"090100"}});
    writeMinutes("005930", "20240103", {{"090000"}, {"180000"}, {"180100"}});
    db("candle build 005930 2024");
    const Lines validated = db("candle validate 005930 2024");
    ASSERT_EQ(validated.size(), 4u);
    // The fourth line carries an elapsed time, so it is left out here and only its start is
    // compared.
    EXPECT_EQ(Lines(validated.begin(), validated.begin() + 3),
              (Lines{"Collecting candle csv for 005930 at 2024 .....",
                     "Total candle db items: 4, productNo: 005930, year: 2024", "Total candle CSV items: 4"}));
    EXPECT_TRUE(validated[3].starts_with("Success validate candle db with elapsed time: ")) << validated[3];
}

TEST_F(DbQueryTest, AKeyWithTwoValuesCountsTwiceOnBothSides) {
    writeMinutes("005930", "20240102", {{"090000", "71000"}, {"090100"}});
    db("candle build 005930");
    // Rewrites the same day with a new price at 090000. The second build adds 72000 beside 71000
    // and leaves the unchanged 090100 single, so the store holds three items; the CSV total is 3
    // too, although the file has two rows.
    writeMinutes("005930", "20240102", {{"090000", "72000"}, {"090100"}});
    db("candle build 005930");
    const Lines validated = db("candle validate 005930 2024");
    ASSERT_EQ(validated.size(), 4u);
    EXPECT_EQ(validated[1], "Total candle db items: 3, productNo: 005930, year: 2024");
    EXPECT_EQ(validated[2], "Total candle CSV items: 3");
}

TEST_F(DbQueryTest, AFileDeletedAfterTheBuildIsFound) {
    writeMinutes("005930", "20240102", {{"090000"}, {"090100"}});
    const fs::path second = writeMinutes("005930", "20240103", {{"090000"}});
    db("candle build 005930");
    // The store keeps the deleted day's row, so it counts 3 against 2 from the remaining file, and
    // the error line replaces the success line.
    fs::remove(second);
    EXPECT_EQ(db("candle validate 005930 2024"),
              (Lines{"Collecting candle csv for 005930 at 2024 .....",
                     "Total candle db items: 3, productNo: 005930, year: 2024", "Total candle CSV items: 2",
                     "Error of invalid candle db items!!"}));
}

} // namespace
} // namespace vexo::testing
