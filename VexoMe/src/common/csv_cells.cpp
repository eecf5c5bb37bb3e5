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
    // The row's own commas are exactly `commas`: any comma or line end beyond them is a cell's.
    std::size_t found = 0;
    const char* at = row.data();
    const char* end = at + row.size();
    for (; end - at >= 8; at += 8) {
        const std::uint64_t word = loadWord(at);
        const std::uint64_t marks =
            bytesEqual(word, everyByte(',')) | bytesEqual(word, everyByte('\n')) | bytesEqual(word, everyByte('\r'));
        // One high bit per marked byte: their sum, gathered in the top byte.
        found += static_cast<std::size_t>(((marks >> 7) * everyByte(1)) >> 56);
    }
    for (; at != end; ++at) found += *at == ',' || *at == '\n' || *at == '\r';
    return found == commas;
}

} // namespace vexo
