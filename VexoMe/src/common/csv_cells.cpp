#include "vexome/common/csv_cells.hpp"

namespace vexo {

namespace {

const char* lineFeedIn(const char* at, const char* end) {
    const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    return found ? static_cast<const char*>(found) : end;
}

} // namespace

std::size_t countCsvLines(std::string_view text) {
    std::size_t count = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at != end) {
        const char* lineEnd = lineFeedIn(at, end);
        const std::size_t length = static_cast<std::size_t>(lineEnd - at);
        count += length > 1 || (length == 1 && *at != '\r');
        at = lineEnd == end ? end : lineEnd + 1;
    }
    return count;
}

bool hasOnlySeparators(std::string_view row, std::size_t commas) {
    std::size_t found = 0;
    const char* at = row.data();
    const char* end = at + row.size();
    for (; end - at >= 8; at += 8) {
        const std::uint64_t word = detail::loadWord(at);
        if (detail::bytesEqual(word, detail::everyByte('\n')) | detail::bytesEqual(word, detail::everyByte('\r')))
            return false;
        found += static_cast<std::size_t>(std::popcount(detail::bytesEqual(word, detail::everyByte(','))));
    }
    for (; at != end; ++at) {
        if (*at == '\n' || *at == '\r') return false;
        found += *at == ',';
    }
    return found == commas;
}

} // namespace vexo
