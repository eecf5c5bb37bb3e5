#include "vexome/common/decimal.hpp"

#include <charconv>

namespace vexo {

std::optional<std::int64_t> decimalInteger(std::string_view text) {
    // from_chars takes a "-" itself but no "+", and reads the most negative value as it is.
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace vexo
