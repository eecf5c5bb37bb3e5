#include "vexome/common/inner_string.hpp"

#include <charconv>
#include <cstring>

namespace vexo {

std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from) {
    if (from > text.size()) return std::string_view::npos;
    // glibc's memmem skips through a page far faster than a search stopping at every first byte.
    const void* found = ::memmem(text.data() + from, text.size() - from, marker.data(), marker.size());
    if (!found) return std::string_view::npos;
    return static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

std::optional<InnerString> getInnerString(std::string_view text, std::string_view begin, std::string_view end,
                                          std::size_t startAt) {
    const std::size_t opening = findMarker(text, begin, startAt);
    if (opening == std::string_view::npos) return std::nullopt;
    const std::size_t inside = opening + begin.size();
    const std::size_t closing = findMarker(text, end, inside);
    if (closing == std::string_view::npos) return std::nullopt;
    return InnerString{closing + end.size(), text.substr(inside, closing - inside)};
}

std::optional<std::int64_t> wholeDecimal(std::string_view text) {
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    // from_chars takes a lone "-" sign itself; a second sign is no number.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace vexo
