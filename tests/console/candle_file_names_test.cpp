/*
 * Checks the matcher for minute-file paths on its own, then the database build that has to find
 * such files in a folder tree. The first test runs a table of paths through one
 * CandleMinuteFileName and compares the product number and day it returns, or that it returns
 * none. The second lays two files at very different depths, runs the build command through the
 * fixture and reads its progress lines.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "candle_minute_files.hpp"
#include "db_fixture.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(CandleMinuteFileNameTest, AcceptsExactlyTheMinuteFilePathsAndReadsTheirTail) {
    struct Case {
        std::string path;
        std::optional<std::string> productNo; // none: refused
        std::string day = "";
    };
    // Accepted paths need something before the product folder, if only the leading slash:
    // /005930/min/... matches while 005930/min/... does not. The product is six ASCII digits and
    // the day eight, so five, seven or full-width digits are refused.
    const Case cases[] = {
        {"data/005930/min/candle-20240102.csv", "005930", "20240102"},
        {"/tmp/work/data/000660/min/candle-20231228.csv", "000660", "20231228"},
        {"/005930/min/candle-20240102.csv", "005930", "20240102"},
        // The digits are not read as a date.
        {"data/a/b/999999/min/candle-99999999.csv", "999999", "99999999"},
        // Only the tail counts, whatever stands before it.
        {"data/005930/min/../000660/min/candle-20240102.csv", "000660", "20240102"},
        {"data/005930/min/candle-20240102.csv/066570/min/candle-20240103.csv", "066570", "20240103"},
        {"da\nta\r/005930/min/candle-20240102.csv", "005930", "20240102"},
        {"데이터/005930/min/candle-20240102.csv", "005930", "20240102"},

        {"005930/min/candle-20240102.csv", std::nullopt},
        {"data/05930/min/candle-20240102.csv", std::nullopt},
        {"data/1005930/min/candle-20240102.csv", std::nullopt},
        {"data/00593a/min/candle-20240102.csv", std::nullopt},
        {"data/００５９３０/min/candle-20240102.csv", std::nullopt},
        {"data/005930/min/candle-2024010.csv", std::nullopt},
        {"data/005930/min/candle-202401020.csv", std::nullopt},
        {"data/005930/min/candle-2024-102.csv", std::nullopt},
        {"data/005930/day/candle-20240102.csv", std::nullopt},
        {"data/005930/min/sub/candle-20240102.csv", std::nullopt},
        {"data/005930/min/.candle-20240102.csv", std::nullopt},
        {"data/005930/min/Candle-20240102.csv", std::nullopt},
        {"data/005930/min/candle-20240102.CSV", std::nullopt},
        {"data/005930/min/candle-20240102xcsv", std::nullopt},
        {"data/005930/min/candle-20240102.csv\n", std::nullopt},
        {"data/005930/min/candle-20240102.csv.tmp-41-0", std::nullopt},
        {"data/005930/min/candle-day-250.csv", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    const CandleMinuteFileName fileName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto parts = fileName.match(c.path);
        // Compares the two optionals first, so that parts and productNo can both be dereferenced
        // below.
        ASSERT_EQ(parts.has_value(), c.productNo.has_value());
        if (!parts) continue;
        EXPECT_EQ(parts->productNo, *c.productNo);
        EXPECT_EQ(parts->day, c.day);
    }
}

class CandleFileWalkTest : public CandleDbTest {};

TEST_F(CandleFileWalkTest, ADeepFolderTreeIsWalkedInTimeOfItsSize) {
    // Reading each path met costs its length, not more: 800 levels take milliseconds.
    fs::path folder = "data";
    // Each level adds two characters, so the deepest folder's path is about 1,600 long. The
    // lengths over all levels add up to some 640,000, but their squares to about 684 million,
    // which is what work quadratic in the path would cost.
    for (int level = 0; level < 800; ++level) folder /= "a";
    writeMinutes("005930", "20240102", {{"090000"}});
    fs::create_directories(folder / "000660" / "min");
    fs::copy_file("data/005930/min/candle-20240102.csv", folder / "000660" / "min" / "candle-20240103.csv");

    const auto started = std::chrono::steady_clock::now();
    const Lines built = db("candle build all");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    ASSERT_EQ(built.size(), 6u);
    EXPECT_EQ(built[1], "Building total candle files... 2");
    // Products are expected by number, not by depth: 000660 lies 800 levels down and is still step
    // 1 of 2.
    EXPECT_EQ(built[2], "Building candle db for productNo: 000660, csv: 1, step: 1/2");
    EXPECT_EQ(built[4], "Building candle db for productNo: 005930, csv: 1, step: 2/2");
}

} // namespace
} // namespace vexo::testing
