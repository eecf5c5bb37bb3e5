#pragma once

// What the candle databases read of the minute-candle files: their names, their times of day
// and the digit texts of the "db" command's arguments.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "vexome/common/dates.hpp"

namespace vexo {

// Recognises ".../<PNO>/min/candle-<yyyyMMdd>.csv" paths: any text, then "/", six ASCII digits,
// "/min/candle-", eight ASCII digits and ".csv" at the very end. Only the path's tail is read, so
// the cost does not grow with the folder depth.
class CandleMinuteFileName {
public:
    struct Parts {
        std::string productNo; // six digits
        std::string day;       // eight digits, yyyyMMdd
    };

    std::optional<Parts> match(std::string_view path) const;
};

// 09:00:00 to 18:00:00, both included; a time that does not split into three numbers is out.
bool isInTradingWindow(std::string_view HHmmss);

// Splitters that take the digits as they are, without a range check: exactly eight characters
// of three numbers (so "20240100" is day 0 of month 1), exactly two characters of a number, and
// exactly six characters of three numbers.
std::optional<YearMonthDay> digitsYearMonthDay(std::string_view text);
std::optional<int> digitsHour(std::string_view text);
std::optional<HourMinuteSecond> digitsHourMinuteSecond(std::string_view text);

// The file's location as a "file://" URL of its absolute path, percent-encoded.
std::string fileUrlText(const std::filesystem::path& path);

} // namespace vexo
