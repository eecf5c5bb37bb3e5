#pragma once

// CSV tables of records: a header line of field names, then one line per record, cells joined
// by "," without quoting (valueToString keeps commas and line ends out of the cells).
//
// The templates here only hand each record to its codec; the table work itself is done once,
// for every record type, in csv_table.cpp.

#include <concepts>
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

// Localized column names by field name. A table can be written with them in place of the field
// names, and a header cell holding a field's localized name stands for that field when a table
// is read, checked or appended to.
class ColumnNames {
public:
    virtual ~ColumnNames() = default;
    // The localized name of a field, or null when it has none.
    virtual const std::string* findLocalizedName(std::string_view fieldName) const = 0;
};

// ---------------------------------------------------------------------------------------------
// Building blocks shared by every record type.

// The header line (with its line feed), each name localized when names are given.
std::string csvHeaderLine(std::span<const std::string_view> names, const ColumnNames* localized);

// Fails with headerNoFiendName (after printing the index line on standard error) at the first
// field name that is not among the header cells, neither plain nor localized.
void verifyCsvHeader(std::span<const std::string_view> headerCells, std::span<const std::string_view> names,
                     std::string_view filePath, const ColumnNames* accepted);

// Fails with incorrectCsvHeaderField unless the stored header has exactly the field names, each
// cell either the plain or the localized name of its position.
void checkStoredHeader(const std::vector<std::string>& header, std::span<const std::string_view> names,
                       const ColumnNames* accepted);

// Appends rows at the end of an existing table in one write, first ending its last line when
// the file lacks a final line feed. GeneralError::cannotReadFile when it cannot be opened.
void appendCsvRows(const std::filesystem::path& path, std::string_view rows);

// What the table code needs of one record type.
struct CsvRowType {
    std::span<const std::string_view> names;
    // Makes room for this many more records.
    std::function<void(std::size_t)> reserve;
    // Adds an empty record at the end of the list and fills it from the reader's current line.
    std::function<void(CsvCellReader&)> readRow;
};

// Reads the rows of a CSV text: the first non-empty line is the header, each further non-empty
// line one record. With `verifyHeader` the header must hold every field name of the record
// (any order; extra cells allowed); cells are always taken by position. A text that is not
// UTF-8 fails before any row is read; the first row is read before the header is checked, so
// that failures come in the order of the file. Returns the number of rows.
std::size_t parseCsvRows(std::string_view text, bool verifyHeader, std::string_view filePath,
                         const CsvRowType& rowType, const ColumnNames* accepted);

// Rewrites the whole file atomically from the header line and the rows' text; an empty table
// (no rows) gives an empty file.
void overwriteCsvText(const std::filesystem::path& path, std::string_view header, std::string_view rows,
                      bool hasRows);

// Appends one line per record.
template <Record R>
void appendCsvLines(std::span<const R> records, std::string& text) {
    const std::size_t start = text.size();
    for (const R& record : records) {
        RecordCodec<R>::appendRow(record, text);
        text += '\n';
        // Rows of one table are of similar length: one reservation after the first row.
        if (&record == &records.front()) text.reserve(start + (text.size() - start) * records.size() * 5 / 4);
    }
}

// ---------------------------------------------------------------------------------------------
// Table operations.

template <Record R>
std::vector<R> parseCsv(std::string_view text, bool verifyHeader, std::string_view filePath,
                        const ColumnNames* accepted = nullptr) {
    std::vector<R> records;
    const CsvRowType rowType{RecordCodec<R>::names(), [&](std::size_t rows) { records.reserve(rows); },
                             [&](CsvCellReader& reader) { RecordCodec<R>::readRow(records.emplace_back(), reader); }};
    parseCsvRows(text, verifyHeader, filePath, rowType, accepted);
    return records;
}

// Rewrites the whole file atomically: header from the field names (localized when `localized`
// and names are given), then one line per record. An empty list gives an empty file.
template <Record R>
void overwrite(std::span<const R> records, const std::filesystem::path& path, bool localized = false,
               const ColumnNames* names = nullptr) {
    std::string rows;
    appendCsvLines(records, rows);
    overwriteCsvText(path, csvHeaderLine(RecordCodec<R>::names(), localized ? names : nullptr), rows,
                     !records.empty());
}

// Appends the records as rows after checking the stored header. The file is left unchanged
// when its header cannot be read or does not match.
template <Record R>
void appendAtEnd(const std::vector<R>& records, const std::filesystem::path& path,
                 const ColumnNames* accepted = nullptr) {
    std::vector<std::string> header = readCsvHeader(path);
    if (records.empty()) return;
    checkStoredHeader(header, RecordCodec<R>::names(), accepted);
    std::string rows;
    appendCsvLines(std::span<const R>(records), rows);
    appendCsvRows(path, rows);
}

// Appends to an existing file when `appendable`, otherwise rewrites the file whole.
template <Record R>
void writeCsv(const std::vector<R>& records, const std::filesystem::path& path, bool appendable = false,
              bool localized = false, const ColumnNames* names = nullptr) {
    if (appendable && isFileExists(path)) appendAtEnd(records, path, names);
    else overwrite(std::span<const R>(records), path, localized, names);
}

template <Record R>
std::vector<R> readCsv(const std::filesystem::path& path, bool verifyHeader, const ColumnNames* accepted = nullptr) {
    const std::string text = readWholeFile(path);
    return parseCsv<R>(text, verifyHeader, path.string(), accepted);
}

// The records of the first `count` data lines; reads only the header and those lines.
// GeneralError::cannotReadFileLine when the file has fewer than count + 1 lines.
template <Record R>
std::vector<R> readCsvTop(const std::filesystem::path& path, bool verifyHeader, int count,
                          const ColumnNames* accepted = nullptr) {
    const std::string text = linesOfFile(count + 1, path);
    return parseCsv<R>(text, verifyHeader, path.string(), accepted);
}

// Merges new records into the stored table: `merging(newRecords, storedRecords)` returns the
// records to store, which replace the file whole. Without a stored file the new records are
// written alone and `merging` is not called. A stored table that cannot be read is left as it is.
template <Record R, class Merging>
    requires std::invocable<Merging&, const std::vector<R>&, std::vector<R>&&>
void mergeCsv(const std::vector<R>& records, const std::filesystem::path& path, Merging&& merging,
              bool localized = false, const ColumnNames* names = nullptr) {
    if (!isFileExists(path)) {
        overwrite(std::span<const R>(records), path, localized, names);
        return;
    }
    std::vector<R> stored = readCsv<R>(path, true, names);
    const std::vector<R> merged = std::invoke(merging, records, std::move(stored));
    overwrite(std::span<const R>(merged), path, localized, names);
}

} // namespace vexo
