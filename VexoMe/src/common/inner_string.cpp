/*
 * Cuts out the text between two markers and reports the position just past the closing one, which
 * can serve as the start of a next search.
 */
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
    // Searching from behind the opening marker lets both markers be the same text: in "|ab|"
    // opening is 0, inside 1 and closing 3.
    const std::size_t closing = findMarker(text, end, inside);
    if (closing == std::string_view::npos) return std::nullopt;
    return InnerString{closing + end.size(), text.substr(inside, closing - inside)};
}

} // namespace vexo
