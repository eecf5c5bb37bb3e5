#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vexome/common/decimal.hpp"

namespace vexo {

// Columns a text takes in a console table: one per Unicode scalar below U+0080, two for every
// other scalar (Hangul syllables are two columns wide). Counted on UTF-8 lead bytes.
std::int64_t displayWidth(std::string_view text);

// The text padded with blanks on the right to the width; a wider text is returned whole.
std::string maxSpace(std::string_view text, std::int64_t width);

// A number cell: the decimal integer text grouped by three with "," and padded to the width.
// Anything that is not a decimal integer text comes back as it was, and so does a number
// whose grouped text (n characters) does not fit in n + n / 3 columns. Grouping never follows
// the machine's locale, and `digitBy` does not change it.
std::string maxSpace(std::string_view text, std::int64_t width, std::int64_t digitBy);

// "-1,234,567" style, by three, whatever the locale.
std::string groupedDigits(std::int64_t value);

// The day part of a minute-candle file name "candle-<day>.csv".
std::optional<std::string> parseCandleDate(std::string_view fileName);

bool isYear(std::string_view text);  // 1000 ... 9999
bool isMonth(std::string_view text); // 1 ... 12
bool isDay(std::string_view text);   // 1 ... 31, whatever the month

} // namespace vexo
