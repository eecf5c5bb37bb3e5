#include "vexome/common/json_value_count.hpp"

#include <cstring>

namespace vexo {

namespace {

// Just past the quote that ends the string whose content starts at `at`, or `end`.
const char* pastString(const char* at, const char* const end) {
    const char* const content = at;
    while (at < end) {
        const auto* quote = static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
        if (!quote) return end;
        // Escaped when an odd number of backslashes stands right before it; each run of them is
        // counted for the one quote that follows it, so the scan stays linear.
        std::size_t backslashes = 0;
        for (const char* before = quote; before > content && before[-1] == '\\'; --before) ++backslashes;
        at = quote + 1;
        if (backslashes % 2 == 0) return at;
    }
    return end;
}

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

bool holdsMoreJsonValuesThan(std::string_view text, std::size_t limit) {
    std::size_t values = 1; // the whole text
    bool opened = false;    // the last token opened a list or an object
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char c = *at++;
        if (isJsonBlank(c)) continue;
        if (opened) {
            opened = false;
            if (c != ']' && c != '}' && ++values > limit) return true; // its first value
        }
        if (c == '"') at = pastString(at, end);
        else if (c == ',' && ++values > limit) return true;
        else if (c == '[' || c == '{') opened = true;
    }
    return values > limit;
}

} // namespace vexo
