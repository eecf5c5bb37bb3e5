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

} // namespace vexo
