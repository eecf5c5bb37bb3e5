/*
 * Reads, checks and writes CSV tables whose header cells may hold either plain or localized field
 * names. Reading validates the UTF-8, sets the header line aside and hands each further line to
 * the row type. Writing either replaces the whole file or appends rows to it. FieldNames decides
 * for both header checks whether a cell names a field.
 */
#include "vexome/common/csv_table.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "vexome/common/csv_cells.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/text.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

namespace {

// A header cell stands for a field when it holds the field's plain or localized name, so tables
// written with localized headers stay readable and appendable.
class FieldNames {
public:
    // The object keeps a view of the name and a pointer to the localized one, so both must outlive
    // it. Without accepted names only the plain name matches.
    FieldNames(std::string_view name, const ColumnNames* accepted)
        : name_(name), localized_(accepted ? accepted->findLocalizedName(name) : nullptr) {}
    bool namedBy(std::string_view cell) const { return cell == name_ || (localized_ && cell == *localized_); }

private:
    std::string_view name_;
    const std::string* localized_;
};

bool endsWithLineFeed(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // A missing, unreadable or empty file counts as ended, so no blank line is put in front of its
    // first row.
    if (!file || file.tellg() <= 0) return true;
    file.seekg(-1, std::ios::end);
    char last = '\n';
    file.get(last);
    return !file || last == '\n';
}

[[noreturn]] void throwNotUtf8(std::string_view filePath) {
    throw FileError("read", std::string(filePath), "The file is not valid UTF-8 text.");
}

} // namespace

// Falls back to the plain name for each field without a localized one. Names are joined as they
// are, without quoting.
std::string csvHeaderLine(std::span<const std::string_view> names, const ColumnNames* localized) {
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) line += ',';
        const std::string* name = localized ? localized->findLocalizedName(names[i]) : nullptr;
        if (name) line += *name;
        else line += names[i];
    }
    line += '\n';
    return line;
}

// Every name must appear somewhere in the header; the order of the cells is free and extra columns
// pass. checkStoredHeader is the strict counterpart.
void verifyCsvHeader(std::span<const std::string_view> headerCells, std::span<const std::string_view> names,
                     std::string_view filePath, const ColumnNames* accepted) {
    for (std::string_view name : names) {
        const FieldNames field(name, accepted);
        const auto namesIt = [&](std::string_view cell) { return field.namedBy(cell); };
        if (std::none_of(headerCells.begin(), headerCells.end(), namesIt)) {
            printError("index: " + std::to_string(1) + ", " + std::string(filePath));
            throw GeneralError::headerNoFiendName(std::string(name));
        }
    }
}

// Cell i must name field i, because appended rows follow that order. The first cell that differs
// or lies beyond the names is reported.
void checkStoredHeader(const std::vector<std::string>& header, std::span<const std::string_view> names,
                       const ColumnNames* accepted) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (i >= names.size() || !FieldNames(names[i], accepted).namedBy(header[i]))
            throw GeneralError::incorrectCsvHeaderField(header[i]);
    }
    // The stored header is a shorter prefix of the field names.
    if (header.size() != names.size()) throw GeneralError::incorrectCsvHeaderField("");
}

std::size_t parseCsvRows(std::string_view text, bool verifyHeader, std::string_view filePath,
                         const CsvRowType& rowType, const ColumnNames* accepted) {
    if (!isValidUtf8(text)) throwNotUtf8(filePath);
    CsvCellReader reader(text);
    if (!reader.nextLine()) return 0;
    const std::string_view headerLine = reader.takeLine();
    // A text with nothing after its header gives 0 rows, and its header is not checked.
    if (!reader.nextLine()) return 0;
    // The count covers the lines after the header, so the storage is sized before the first row is
    // read.
    rowType.reserve(countCsvLines(reader.remaining()));

    rowType.readRow(reader);
    if (verifyHeader) {
        std::vector<std::string_view> header;
        splitCsvCells(headerLine, header);
        verifyCsvHeader(header, rowType.names, filePath, accepted);
    }
    std::size_t rows = 1;
    for (; reader.nextLine(); ++rows) rowType.readRow(reader);
    return rows;
}

void overwriteCsvText(const std::filesystem::path& path, std::string_view header, std::string_view rows,
                      bool hasRows) {
    AtomicFile file(path);
    // Without rows not even the header is written, so the committed file is empty.
    if (hasRows) {
        file.write(header);
        file.write(rows);
    }
    // The rename keeps a table whole whatever happens to the program; waiting for the disk as
    // well would cost more than the rewrite itself, thousands of times over in a bulk command.
    file.commit(FileSync::none);
}

void appendCsvRows(const std::filesystem::path& path, std::string_view rows) {
    if (endsWithLineFeed(path)) {
        writeAppending(rows, path);
        return;
    }
    // The missing line feed and the rows go out in one writeAppending call. After a file ending in
    // "a,1", the row "b,2" would otherwise continue that line as "a,1b,2".
    std::string text;
    text.reserve(rows.size() + 1);
    text += '\n';
    text += rows;
    writeAppending(text, path);
}

} // namespace vexo
