#include "vexome/common/decimal.hpp"

#include <limits>

namespace vexo {

// A plain loop rather than from_chars: the realtime records read dozens of these per record.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
    if (at == end) return std::nullopt;
    while (at != end && *at == '0') ++at;
    // Twenty digits or more never fit, whatever they are; nineteen cannot overflow the magnitude.
    if (end - at > 19) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; at != end; ++at) {
        const auto digit = static_cast<unsigned>(*at - '0');
        if (digit > 9) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > largest + (negative ? 1 : 0)) return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

} // namespace vexo
