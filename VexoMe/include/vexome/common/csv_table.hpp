#pragma once

// CSV tables of records: a header line of field names, then one line per record, cells joined
// by "," without quoting (valueToString keeps commas and line ends out of the cells).

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/files.hpp"
#include "vexome/common/record.hpp"

namespace vexo {

// ---------------------------------------------------------------------------------------------
// Building blocks shared by every record type.

// Walks the lines of a CSV text, skipping empty ones. A trailing '\r' counts as part of the
// line end, so CRLF files read like LF files.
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

    // An upper bound of the lines still to come.
    std::size_t remainingLineBound() const;

private:
    std::string_view rest_;
};

namespace detail {
constexpr std::uint64_t byteSwapped(std::uint64_t value) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped = swapped << 8 | ((value >> (8 * i)) & 0xFF);
    return swapped;
}
} // namespace detail

// Splits a line at every comma, empty cells kept. `cells` is reused across lines. Eight bytes
// are tested at a time: rows are long and their cells short.
inline void splitCsvCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    const char* cell = line.data();
    const char* at = cell;
    const char* end = cell + line.size();
    constexpr std::uint64_t commas = 0x2C2C2C2C2C2C2C2Cull;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if constexpr (std::endian::native == std::endian::big) word = detail::byteSwapped(word);
        const std::uint64_t x = word ^ commas;
        // The high bit of each byte that was a comma, exactly (no borrow between bytes).
        std::uint64_t found = ~(((x & low7) + low7) | x | low7);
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

// The header line (with its line feed), each name localized when asked.
std::string csvHeaderLine(std::span<const std::string_view> names, bool localized);

// Fails with headerNoFiendName (after printing the index line on standard error) at the first
// field name that is not among the header cells, neither plain nor localized.
void verifyCsvHeader(std::span<const std::string_view> headerCells, std::span<const std::string_view> names,
                     std::string_view filePath);

// Fails with incorrectCsvHeaderField unless the stored header has exactly the field names, each
// cell either the plain or the localized name of its position.
void checkStoredHeader(const std::vector<std::string>& header, std::span<const std::string_view> names);

// The whole file as text; FileError when it cannot be read or is not UTF-8.
std::string readCsvText(const std::filesystem::path& path);

// Appends rows at the end of an existing table in one write, first ending its last line when
// the file lacks a final line feed. GeneralError::cannotReadFile when it cannot be opened.
void appendCsvRows(const std::filesystem::path& path, std::string_view rows);

template <Record R>
std::vector<std::string_view> fieldNameViews() {
    std::vector<std::string_view> names;
    names.reserve(fieldCount<R>);
    forEachField<R>([&](const auto& field) { names.push_back(field.name); });
    return names;
}

// ---------------------------------------------------------------------------------------------
// Table operations.

// Builds the records of a CSV text: the first non-empty line is the header, each further
// non-empty line one record. With `verifyHeader` the header must hold every field name of the
// first record (any order; extra cells allowed); cells are always taken by position.
template <Record R>
std::vector<R> parseCsv(std::string_view text, bool verifyHeader, std::string_view filePath) {
    std::vector<R> records;
    CsvLines lines(text);
    std::string_view line;
    if (!lines.next(line)) return records;

    std::vector<std::string_view> header;
    if (verifyHeader) splitCsvCells(line, header);

    records.reserve(lines.remainingLineBound());
    std::vector<std::string_view> cells;
    cells.reserve(fieldCount<R> + 1);
    // Converting on emplacement lets the decoded record be built in the list's own storage.
    struct Decoded {
        const std::vector<std::string_view>& cells;
        std::string_view line;
        operator R() const { return fromRow<R>(std::span<const std::string_view>(cells), line); }
    };
    while (lines.next(line)) {
        splitCsvCells(line, cells);
        records.emplace_back(Decoded{cells, line});
        if (verifyHeader && records.size() == 1) verifyCsvHeader(header, fieldNameViews<R>(), filePath);
    }
    return records;
}

// Rewrites the whole file atomically: header from the field names (localized when asked), then
// one line per record. An empty list gives an empty file.
template <Record R>
void overwrite(const std::vector<R>& records, const std::filesystem::path& path, bool localized) {
    std::string text;
    if (!records.empty()) {
        text = csvHeaderLine(fieldNameViews<R>(), localized);
        std::size_t headerSize = text.size();
        for (const R& record : records) {
            appendRow(record, text);
            text += '\n';
            // Rows of one table are of similar length: one reservation after the first row.
            if (&record == &records.front())
                text.reserve(headerSize + (text.size() - headerSize) * records.size() * 5 / 4);
        }
    }
    // The rename keeps a table whole whatever happens to the program; waiting for the disk as
    // well would cost more than the rewrite itself, thousands of times over in a bulk command.
    writeFileAtomically(path, text, defaultFileMode, FileSync::none);
}

// Appends the records as rows after checking the stored header. The file is left unchanged
// when its header cannot be read or does not match.
template <Record R>
void appendAtEnd(const std::vector<R>& records, const std::filesystem::path& path) {
    std::vector<std::string> header = readCsvHeader(path);
    if (records.empty()) return;
    checkStoredHeader(header, fieldNameViews<R>());
    std::string rows;
    for (const R& record : records) {
        appendRow(record, rows);
        rows += '\n';
    }
    appendCsvRows(path, rows);
}

// Appends to an existing file when `appendable`, otherwise rewrites the file whole.
template <Record R>
void writeCsv(const std::vector<R>& records, const std::filesystem::path& path, bool appendable = false,
              bool localized = false) {
    if (appendable && isFileExists(path)) appendAtEnd(records, path);
    else overwrite(records, path, localized);
}

template <Record R>
std::vector<R> readCsv(const std::filesystem::path& path, bool verifyHeader) {
    std::string text = readCsvText(path);
    return parseCsv<R>(text, verifyHeader, path.string());
}

// The records of the first `count` data lines; reads only the header and those lines.
// GeneralError::cannotReadFileLine when the file has fewer than count + 1 lines.
template <Record R>
std::vector<R> readCsvTop(const std::filesystem::path& path, bool verifyHeader, int count) {
    std::string text = linesOfFile(count + 1, path);
    return parseCsv<R>(text, verifyHeader, path.string());
}

// Merges new records into the stored table: `merging(newRecords, storedRecords)` returns the
// records to store, which replace the file whole. Without a stored file the new records are
// written alone and `merging` is not called. A stored table that cannot be read is left as it is.
template <Record R, class Merging>
    requires std::invocable<Merging&, const std::vector<R>&, std::vector<R>&&>
void mergeCsv(const std::vector<R>& records, const std::filesystem::path& path, Merging&& merging,
              bool localized = false) {
    if (!isFileExists(path)) {
        overwrite(records, path, localized);
        return;
    }
    std::vector<R> stored = readCsv<R>(path, true);
    std::vector<R> merged = std::invoke(merging, records, std::move(stored));
    overwrite(merged, path, localized);
}

} // namespace vexo
