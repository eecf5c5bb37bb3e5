/*
 * Takes apart the digit texts and paths of minute-candle files and writes paths as URLs. The date
 * and time splitters share one helper that cuts a text into fixed widths, and text that does not
 * fit gives an empty optional. The trading-window test builds on the time splitter.
 */
#include "candle_minute_files.hpp"

#include <array>
#include <limits>

#include "vexome/common/decimal.hpp"

namespace vexo {

namespace {

std::optional<int> digitsNumber(std::string_view text) {
    const auto number = decimalInteger(text);
    // A number outside the range of int counts as no number, so the cast below cannot change a
    // value.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

// Three numbers of the given widths; nothing unless the text has exactly their length.
std::optional<std::array<int, 3>> threeNumbers(std::string_view text, std::size_t first, std::size_t second,
                                               std::size_t third) {
    // Checked first because substr throws when its start lies past the end; widths 4, 2, 2 cut
    // "20240131" into 2024, 1 and 31.
    if (text.size() != first + second + third) return std::nullopt;
    const auto a = digitsNumber(text.substr(0, first));
    const auto b = digitsNumber(text.substr(first, second));
    const auto c = digitsNumber(text.substr(first + second));
    if (!a || !b || !c) return std::nullopt;
    return std::array<int, 3>{*a, *b, *c};
}

} // namespace

std::optional<CandleMinuteFileName::Parts> CandleMinuteFileName::match(std::string_view path) const {
    // '#' stands for one ASCII digit; every other character for itself.
    static constexpr std::string_view tail = "/######/min/candle-########.csv";
    if (path.size() < tail.size()) return std::nullopt;
    const std::string_view end = path.substr(path.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const bool fits = tail[i] == '#' ? end[i] >= '0' && end[i] <= '9' : end[i] == tail[i];
        if (!fits) return std::nullopt;
    }
    // Offsets into the tail pattern: the product's digits follow the first slash at 1 to 6, the
    // day's stand at 19 to 26. Both move if the pattern is changed.
    return Parts{std::string(end.substr(1, 6)), std::string(end.substr(19, 8))};
}

bool isInTradingWindow(std::string_view HHmmss) {
    const auto time = digitsHourMinuteSecond(HHmmss);
    if (!time) return false;
    const long seconds = 3600L * time->hour + 60L * time->minute + time->second;
    // In seconds of the day: "180000" gives 64800 and is in, "180001" gives 64801 and is out.
    return seconds >= 9 * 3600 && seconds <= 18 * 3600;
}

std::optional<YearMonthDay> digitsYearMonthDay(std::string_view text) {
    const auto numbers = threeNumbers(text, 4, 2, 2);
    if (!numbers) return std::nullopt;
    return YearMonthDay{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

std::optional<int> digitsHour(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    return digitsNumber(text);
}

std::optional<HourMinuteSecond> digitsHourMinuteSecond(std::string_view text) {
    const auto numbers = threeNumbers(text, 2, 2, 2);
    if (!numbers) return std::nullopt;
    return HourMinuteSecond{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

std::string fileUrlText(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::error_code ignored;
    const std::string absolute = std::filesystem::absolute(path, ignored).lexically_normal().string();
    std::string url = "file://";
    for (unsigned char c : absolute) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // High half first: a space, 0x20, becomes "%20". The byte is unsigned so that the
            // shift cannot give a negative index.
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0x0F];
        }
    }
    return url;
}

} // namespace vexo
