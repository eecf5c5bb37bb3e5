#include "vexome/common/csv_cells.hpp"

#include "vexome/common/files.hpp"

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

CsvBlockScan scanCsvBlock(std::string_view block) { return {countCsvLines(block), isValidUtf8(block)}; }

std::vector<std::string_view> cutAtLineEnds(std::string_view text, std::size_t count) {
    std::vector<std::string_view> blocks;
    const char* at = text.data();
    const char* end = at + text.size();
    const std::size_t target = count ? text.size() / count : text.size();
    while (at != end) {
        const char* cut = blocks.size() + 1 >= count || static_cast<std::size_t>(end - at) <= target
                              ? end
                              : lineFeedIn(at + target, end);
        if (cut != end) ++cut;
        blocks.emplace_back(at, static_cast<std::size_t>(cut - at));
        at = cut;
    }
    return blocks;
}

} // namespace vexo
