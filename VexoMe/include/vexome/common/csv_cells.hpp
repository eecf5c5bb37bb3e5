#pragma once

// Cutting CSV text into lines and cells. Cells are never quoted: valueToString keeps commas and
// line ends out of them. Empty lines are skipped, and a '\r' before a line feed belongs to the
// line end, so CRLF files read like LF files.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "vexome/common/byte_scan.hpp"

namespace vexo {

// Walks the lines of a CSV text.
class CsvLines {
public:
    explicit CsvLines(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line) {
        while (!rest_.empty()) {
            const char* begin = rest_.data();
            const void* found = std::memchr(begin, '\n', rest_.size());
            std::size_t length = found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin)
                                       : rest_.size();
            rest_.remove_prefix(found ? length + 1 : length);
            if (length && begin[length - 1] == '\r') --length;
            if (length) {
                line = std::string_view(begin, length);
                return true;
            }
        }
        return false;
    }

private:
    std::string_view rest_;
};

// Splits a line at every comma, empty cells kept. `cells` is reused across lines. Eight bytes
// are tested at a time: rows are long and their cells short.
inline void splitCsvCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    const char* cell = line.data();
    const char* at = cell;
    const char* end = cell + line.size();
    for (; end - at >= 8; at += 8) {
        std::uint64_t found = bytesEqual(loadWord(at), everyByte(','));
        while (found) {
            const char* comma = at + (std::countr_zero(found) >> 3);
            cells.emplace_back(cell, static_cast<std::size_t>(comma - cell));
            cell = comma + 1;
            found &= found - 1;
        }
    }
    for (; at != end; ++at) {
        if (*at == ',') {
            cells.emplace_back(cell, static_cast<std::size_t>(at - cell));
            cell = at + 1;
        }
    }
    cells.emplace_back(cell, static_cast<std::size_t>(end - cell));
}

// Hands out the cells of a CSV text one at a time, line by line, in one pass over the text and
// without collecting them: the decoder of a row takes each cell as it fills the field. Each line
// end is found once, so a cell is only searched for its comma.
class CsvCellReader {
public:
    explicit CsvCellReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Moves to the next non-empty line, past what is left of the current one; false at the end.
    bool nextLine() {
        if (line_) at_ = lineFeed_ == end_ ? end_ : lineFeed_ + 1;
        while (at_ != end_ && (*at_ == '\n' || (*at_ == '\r' && (at_ + 1 == end_ || at_[1] == '\n'))))
            ++at_;
        line_ = at_;
        lineFeed_ = lineFeedFrom(at_);
        lineEnd_ = lineFeed_ != line_ && lineFeed_[-1] == '\r' ? lineFeed_ - 1 : lineFeed_;
        lineEnded_ = at_ == end_;
        overrun_ = false;
        return !lineEnded_;
    }

    // The current line whole, wherever the reader stands in it.
    std::string_view line() const { return {line_, static_cast<std::size_t>(lineEnd_ - line_)}; }

    // The current line whole; the reader moves past it.
    std::string_view takeLine() {
        std::string_view whole = line();
        at_ = lineEnd_;
        lineEnded_ = true;
        return whole;
    }

    // The next cell of the current line. Past its last cell the line counts as overrun and
    // the cells are empty.
    [[gnu::always_inline]] std::string_view nextCell() {
        if (lineEnded_) {
            overrun_ = true;
            return {};
        }
        const char* cell = at_;
        const char* comma = commaFrom(cell);
        if (comma == lineEnd_) {
            lineEnded_ = true;
            at_ = lineEnd_;
        } else {
            at_ = comma + 1;
        }
        return {cell, static_cast<std::size_t>(comma - cell)};
    }

    // Whether the cells taken from the current line were exactly its cells.
    bool tookWholeLine() const { return lineEnded_ && !overrun_; }

    // The text from the reader's place on.
    std::string_view remaining() const { return {at_, static_cast<std::size_t>(end_ - at_)}; }

private:
    const char* lineFeedFrom(const char* at) const {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end_ - at));
        return found ? static_cast<const char*>(found) : end_;
    }

    // The first comma of the current line from `at` on, or its end. Cells are short, so the
    // first word tested usually holds the comma; a word may reach past the line, not the text.
    [[gnu::always_inline]] const char* commaFrom(const char* at) const {
        for (; end_ - at >= 8 && at < lineEnd_; at += 8) {
            const std::uint64_t found = bytesEqual(loadWord(at), everyByte(','));
            if (found) {
                const char* comma = at + (std::countr_zero(found) >> 3);
                return comma < lineEnd_ ? comma : lineEnd_;
            }
        }
        while (at < lineEnd_ && *at != ',') ++at;
        return at < lineEnd_ ? at : lineEnd_;
    }

    const char* at_;
    const char* end_;
    const char* line_ = nullptr;     // the current line, once there is one
    const char* lineFeed_ = nullptr; // its line feed, or the end of the text
    const char* lineEnd_ = nullptr;  // its end without the line end
    bool lineEnded_ = true;
    bool overrun_ = false;
};

// The number of non-empty lines of a text.
std::size_t countCsvLines(std::string_view text);

// Whether the commas and line ends of a row written with `commas` separating commas are those
// separators alone: then none of its cells holds a comma or a line end.
bool hasOnlySeparators(std::string_view row, std::size_t commas);

} // namespace vexo
