/*
 * Implements the helpers of the candle database tests: they write minute CSV files below data/,
 * run one "db" command line and name the files a test looks at afterwards. The minute files go to
 * paths relative to the current directory, while store() and fileUrl() start from
 * directory.path(), so the two agree only while the test runs inside that directory.
 */
#include "db_fixture.hpp"

#include <cstdio>
#include <sstream>

namespace vexo::testing {

namespace fs = std::filesystem;

fs::path CandleDbTest::writeMinutes(const std::string& productNo, const std::string& day,
                                    const std::vector<Minute>& minutes) {
    const fs::path folder = fs::path("data") / productNo / "min";
    fs::create_directories(folder);
    std::string text = "stockBusinessDate,stockConclusionTime,accumulatedTradingAmount,currentStockPrice,"
                       "stockOpenningPrice,highestStockPrice,lowestStockPrice,conclusionVolume\n";
    // The values follow the header's column order, so the variable price lands under
    // currentStockPrice; change both together.
    for (const Minute& minute : minutes)
        text += day + "," + minute.time + ",1234567890," + minute.price + ",70900,71100,70800,12345\n";
    const fs::path file = folder / ("candle-" + day + ".csv");
    writeText(file, text);
    return file;
}

fs::path CandleDbTest::writeSeconds(const std::string& productNo, const std::string& day, int count) {
    std::vector<Minute> minutes;
    for (int i = 0; i < count; ++i) {
        // Counts on from 09:00:00 in seconds: i = 61 gives 32461, which prints as 090101, with
        // price 70061.
        const int seconds = 9 * 3600 + i;
        char time[16];
        std::snprintf(time, sizeof time, "%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        minutes.push_back({time, std::to_string(70000 + i)});
    }
    return writeMinutes(productNo, day, minutes);
}

std::vector<std::string> CandleDbTest::db(const std::string& words, const ConsoleOptions& options) {
    std::vector<std::string> arguments{"db"};
    std::istringstream split(words);
    // Splits at whitespace only, so an argument cannot contain a space, and empty words run plain
    // "db".
    for (std::string word; split >> word;) arguments.push_back(word);
    const ConsoleRun run = runConsole(arguments, options);
    EXPECT_EQ(run.exitCode, 0) << words << "\n" << run.err;
    return commandLines(run);
}

std::string CandleDbTest::fileUrl(const fs::path& relative) const {
    // Only the directory must exist, since canonical() is not applied to the relative part.
    return "file://" + (fs::canonical(directory.path()) / relative).string();
}

fs::path CandleDbTest::store(const std::string& productNo, const std::string& year) const {
    return directory.path() / "data-db" / productNo / "min" / ("candle-" + year + ".db1");
}

} // namespace vexo::testing
