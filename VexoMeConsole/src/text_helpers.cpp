/*
 * Measures, pads and groups text for the console tables, and checks the date parts of file names.
 * Widths are counted in columns, not bytes, because Hangul takes several bytes but two columns.
 */
#include "text_helpers.hpp"

#include <vector>

#include "vexome/common/text.hpp"

namespace vexo {

std::int64_t displayWidth(std::string_view text) {
    std::int64_t width = 0;
    for (unsigned char byte : text) {
        if (byte < 0x80) width += 1;
        else if (byte >= 0xC0) width += 2; // the first byte of a scalar beyond ASCII
    }
    return width;
}

std::string maxSpace(std::string_view text, std::int64_t width) {
    std::string padded(text);
    const std::int64_t used = displayWidth(text);
    if (used < width) padded.append(static_cast<std::size_t>(width - used), ' ');
    return padded;
}

std::string groupedDigits(std::int64_t value) {
    // Negated as unsigned, because the smallest int64 has no positive counterpart and negating it
    // as signed would overflow.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) grouped += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: 1234567 gets one before index 1
        // (6 left) and index 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string maxSpace(std::string_view text, std::int64_t width, std::int64_t /*digitBy*/) {
    auto value = decimalInteger(text);
    if (!value) return std::string(text);
    std::string grouped = groupedDigits(*value);
    const auto n = static_cast<std::int64_t>(grouped.size());
    // The separators are counted twice on purpose: the column widths of the tables rely on it.
    if (n + n / 3 > width) return std::string(text);
    // The check above keeps width - n from going negative, which the cast would turn into a huge
    // count.
    grouped.append(static_cast<std::size_t>(width - n), ' ');
    return grouped;
}

std::optional<std::string> parseCandleDate(std::string_view fileName) {
    const std::vector<std::string> pieces = nonEmptyPieces(fileName, '.');
    constexpr std::string_view prefix = "candle-";
    // A further dot, as in "candle-20240315.old.csv", makes three pieces and is refused. The day
    // itself is not checked here.
    if (pieces.size() != 2 || !pieces[0].starts_with(prefix) || pieces[1] != "csv") return std::nullopt;
    return std::string(pieces[0].substr(prefix.size()));
}

namespace {

bool inRange(std::string_view text, std::int64_t low, std::int64_t high) {
    auto value = decimalInteger(text);
    return value && *value >= low && *value <= high;
}

} // namespace

bool isYear(std::string_view text) { return inRange(text, 1000, 9999); }
bool isMonth(std::string_view text) { return inRange(text, 1, 12); }
bool isDay(std::string_view text) { return inRange(text, 1, 31); }

} // namespace vexo
