#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console_fixture.hpp"

namespace vexo::testing {

// A working directory with minute-candle files written by the test, and the console run on it.
class CandleDbTest : public ConsoleTest {
protected:
    // One minute-file row: the time and the closing price; the other numbers are fixed.
    struct Minute {
        std::string time;
        std::string price = "71000";
    };

    // data/<PNO>/min/candle-<day>.csv with the header and one row per minute, in the order given.
    std::filesystem::path writeMinutes(const std::string& productNo, const std::string& day,
                                       const std::vector<Minute>& minutes);
    // `count` rows one second apart from 09:00:00, each price distinct.
    std::filesystem::path writeSeconds(const std::string& productNo, const std::string& day, int count);

    // The lines a one-shot "db ..." run printed after the start-up.
    std::vector<std::string> db(const std::string& words, const ConsoleOptions& options = {});

    // "file://" and the file's absolute path as the console sees it.
    std::string fileUrl(const std::filesystem::path& relative) const;
    std::filesystem::path store(const std::string& productNo, const std::string& year) const;
};

} // namespace vexo::testing
