/*
 * Runs one-shot "db" command lines through the fixture's db() and compares the whole printed
 * output, for words that are incomplete, malformed or match no stored candle. Both tests end by
 * checking that data-db does not exist, so a refused or fruitless command must leave no store
 * folder behind. Since db() itself expects exit code 0, each of these messages still counts as a
 * normal end of the run.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "db_fixture.hpp"

namespace vexo::testing {
namespace {

using Lines = std::vector<std::string>;

class DbDispatchTest : public CandleDbTest {};

TEST_F(DbDispatchTest, ArgumentMessages) {
    // The product has a minute file, yet the build for "2024 1" finds none: year and month are
    // joined as typed to 20241, which is no prefix of 20240102.
    writeMinutes("005930", "20240102", {{"090000"}});
    struct Case {
        const char* words;
        Lines printed;
    };
    const Case cases[] = {
        {"", {"Missing options"}},
        {"candle", {"Missing options"}},
        {"candle build", {"Missing options"}},
        {"candle validate", {"Missing options"}},
        {"candles build all", {"Missing candle or something"}},
        {"minute 005930 20240102", {"Missing candle or something"}},
        {"candle count 005930", {"Missing year on validate"}},
        {"candle count 005930 24", {"Missing year on validate"}},
        {"candle validate 005930", {"Missing year on validate"}},
        {"candle validate 005930 2024x", {"Missing year on validate"}},
        {"candle 005930", {"Missing options"}},
        {"candle 005930 2024012", {"Missing yyyyMMdd on select"}},
        {"candle 005930 2024011a", {"Missing yyyyMMdd on select"}},
        {"candle select 005930", {"Missing yyyyMMdd on select"}},
        // The text reader takes the digits as they are: month 1, day 0 names no stored day.
        {"candle 005930 20240100", {"general(2, \"No such file or directory\")",
                                    "Total selected db item count: 0 for product: 005930, at: 20240100"}},
        {"candle build 005930 2024 1", {"Collecting candle csv for 005930 at 20241 .....",
                                        "No candle files of productNo: 005930"}},
        {"candle build all 2024 1", {"Collecting candle csv for all at 20241 .....", "No candle files of productNo: all"}},
    };
    for (const auto& c : cases) EXPECT_EQ(db(c.words), c.printed) << c.words;
    EXPECT_FALSE(std::filesystem::exists("data-db"));
}

TEST_F(DbDispatchTest, ProductNumbersThatNameNoFolderOpenNothing) {
    std::filesystem::create_directories("data/x/min");
    const char* lines[] = {"candle count .. 2024", "candle validate ../005930 2024", "candle ./1 20240102",
                           "candle build ../data", "candle build a/b 2024"};
    // The count, validate, select and build commands each get a product number with a path
    // separator or dots in it, and each must stop at the same check.
    for (const char* words : lines) {
        const Lines printed = db(words);
        // The size is asserted first because the next line reads printed[0].
        ASSERT_EQ(printed.size(), 1u) << words;
        EXPECT_TRUE(printed[0].starts_with("invalidPathPart")) << printed[0];
    }
    EXPECT_FALSE(std::filesystem::exists("data-db"));
}

} // namespace
} // namespace vexo::testing
