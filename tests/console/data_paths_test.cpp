/*
 * Checks where the path builders put each data file and what they do to the disk on the way. Each
 * test runs in its own temporary working directory, so folders made by one cannot satisfy another.
 * The builders create the folder and leave the file to their caller, and they refuse a part that
 * is not fit for a path before creating anything.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "data_paths.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/path_parts.hpp"

namespace vexo {
namespace {

namespace fs = std::filesystem;

class DataPathsTest : public ::testing::Test {
protected:
    // The path below the working directory, as text.
    std::string relative(const fs::path& path) const { return fs::relative(path, directory.path()).generic_string(); }

    testing::TemporaryWorkingDirectory directory;
};

// 2024-01-02 09:30:05 Korean time.
Date sampleMoment() {
    // Midnight UTC is 09:00 in Korea, so 30 minutes and 5 seconds more give 09:30:05, which the
    // timed file names below show as 093005.
    return Date(std::chrono::sys_days(std::chrono::year(2024) / 1 / 2)) + std::chrono::minutes(30) +
           std::chrono::seconds(5);
}

TEST_F(DataPathsTest, NamesEveryFileOfTheTreeAndMakesItsFolder) {
    struct Case {
        fs::path path;
        std::string expected;
    };
    const Date moment = sampleMoment();
    // Filling this array calls every builder, so all the folders exist before the loop checks the
    // first one. A minute file carries its day in the name; the day and week files have fixed
    // names.
    const Case cases[] = {
        {candleFileUrl("005930", CandleFilePeriod::min, "20240102"), "data/005930/min/candle-20240102.csv"},
        {candleFileUrl("005930", CandleFilePeriod::day, "20240102"), "data/005930/day/candle-day-250.csv"},
        {candleFileUrl("005930", CandleFilePeriod::week, "20240102"), "data/005930/week/candle-week-42.csv"},
        {priceFileUrl("005930", "20240101"), "data/005930/price/prices-20240101.csv"},
        {investorFileUrl("005930", "20240101"), "data/005930/investor/investor-20240101.csv"},
        {shortsFileUrl("005930", "20240101"), "data/005930/shorts/shorts-20240101.csv"},
        {topProductsUrl(BelongClassCode::averageTransactionValueTurnoverRate, moment),
         "data/top30/20240102/top30-atvtr-20240102-093005.csv"},
        {indexPriceFileUrl(moment, DomesticExtra::IndexType::theme), "data/index/20240102/price-04-20240102-093005.csv"},
        {indexPortfolioFileUrl(moment, DomesticExtra::IndexType::kosdaq, "2001"),
         "data/index/20240102/portfolio-kosdaq-2001.csv"},
        {indexProductsFileUrl(), "data/index-products.csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(relative(c.path), c.expected);
        EXPECT_TRUE(fs::is_directory(c.path.parent_path())) << c.expected;
        EXPECT_FALSE(fs::exists(c.path)) << c.expected;
    }
}

TEST_F(DataPathsTest, PeriodFilesIgnoreTheDay) {
    // The day is not even checked for these periods: "x" and the empty text give the same path as
    // a real date.
    EXPECT_EQ(candleFileUrl("005930", CandleFilePeriod::day, "x"), candleFileUrl("005930", CandleFilePeriod::day, "20240102"));
    EXPECT_EQ(candleFileUrl("005930", CandleFilePeriod::week, ""), candleFileUrl("005930", CandleFilePeriod::week, "1"));
}

// The order of checking and creating matters: "../x" comes with a valid product, yet data/005930
// must not be left behind.
TEST_F(DataPathsTest, RefusesPartsThatWouldLeaveTheirFolder) {
    EXPECT_THROW(candleFileUrl("../../etc", CandleFilePeriod::min, "20240102"), InvalidPathPartError);
    EXPECT_THROW(candleFileUrl("005930", CandleFilePeriod::min, "../x"), InvalidPathPartError);
    EXPECT_THROW(priceFileUrl("00 5930", "20240101"), InvalidPathPartError);
    EXPECT_THROW(investorFileUrl("", "20240101"), InvalidPathPartError);
    EXPECT_THROW(shortsFileUrl("005930", "2024/01"), InvalidPathPartError);
    EXPECT_THROW(indexPortfolioFileUrl(sampleMoment(), DomesticExtra::IndexType::krx, "1/../2"), InvalidPathPartError);
    // Nothing was created for the refused names.
    EXPECT_FALSE(fs::exists("data/005930"));
    EXPECT_FALSE(fs::exists("etc"));
    // Unchecked, "../../etc" below data would climb out of the working directory and make etc/min
    // beside it.
    EXPECT_FALSE(fs::exists(directory.path().parent_path() / "etc" / "min"));
}

TEST_F(DataPathsTest, CreateSubpathMakesNestedFoldersAndIgnoresFailures) {
    createSubpath("a/b/c");
    EXPECT_TRUE(fs::is_directory("a/b/c"));
    // Repeating the call on folders that exist must not throw.
    createSubpath("a/b/c");
    { std::ofstream("plain") << "x"; }
    // A folder cannot be made below a regular file; the error is swallowed and the file stays as
    // it was.
    createSubpath("plain/sub");
    EXPECT_TRUE(fs::is_regular_file("plain"));
}

} // namespace
} // namespace vexo
