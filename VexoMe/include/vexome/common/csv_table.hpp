#pragma once

// CSV tables of records: a header line of field names, then one line per record, cells joined
// by "," without quoting (valueToString keeps commas and line ends out of the cells).

#include <algorithm>
#include <concepts>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/csv_cells.hpp"
#include "vexome/common/csv_rows.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/record.hpp"

namespace vexo {

// ---------------------------------------------------------------------------------------------
// Building blocks shared by every record type.

// The header line (with its line feed), each name localized when asked.
std::string csvHeaderLine(std::span<const std::string_view> names, bool localized);

// Fails with headerNoFiendName (after printing the index line on standard error) at the first
// field name that is not among the header cells, neither plain nor localized.
void verifyCsvHeader(std::span<const std::string_view> headerCells, std::span<const std::string_view> names,
                     std::string_view filePath);

// Fails with incorrectCsvHeaderField unless the stored header has exactly the field names, each
// cell either the plain or the localized name of its position.
void checkStoredHeader(const std::vector<std::string>& header, std::span<const std::string_view> names);

// Fails with a FileError saying the file is not UTF-8 text.
[[noreturn]] void throwNotUtf8(std::string_view filePath);

template <Record R>
std::vector<std::string_view> fieldNameViews() {
    std::vector<std::string_view> names;
    names.reserve(fieldCount<R>);
    forEachField<R>([&](const auto& field) { names.push_back(field.name); });
    return names;
}

// Appends rows at the end of an existing table in one write, first ending its last line when
// the file lacks a final line feed. GeneralError::cannotReadFile when it cannot be opened.
void appendCsvRows(const std::filesystem::path& path, std::string_view rows);

// ---------------------------------------------------------------------------------------------
// Table operations.

// Builds the records of a CSV text: the first non-empty line is the header, each further
// non-empty line one record. With `verifyHeader` the header must hold every field name of the
// first record (any order; extra cells allowed); cells are always taken by position.
template <Record R>
std::vector<R> parseCsv(std::string_view text, bool verifyHeader, std::string_view filePath) {
    std::vector<R> records;
    CsvCellReader reader(text);
    if (!reader.nextLine()) return records;
    const std::string_view headerLine = reader.takeLine();
    const bool hasRecords = reader.nextLine();

    // From the first record's line on, the text is checked and its lines counted in blocks side
    // by side; a large table is then decoded the same way.
    const std::string_view rest = reader.remaining();
    const std::size_t workers = partCountFor(rest.size(), csvBytesPerPart);
    const std::vector<std::string_view> blocks = cutAtLineEnds(rest, workers == 1 ? 1 : workers * csvBlocksPerWorker);
    std::vector<CsvBlockScan> scans(blocks.size());
    runPieces(blocks.size(), workers, [&](std::size_t block) { scans[block] = scanCsvBlock(blocks[block]); });
    const auto isUtf8 = [](const CsvBlockScan& scan) { return scan.utf8; };
    if (!isValidUtf8(headerLine) || !std::all_of(scans.begin(), scans.end(), isUtf8)) throwNotUtf8(filePath);
    if (!hasRecords) return records;

    // The first record is read, and the header checked, before any other record, so that
    // failures come in the order of the file.
    R first{};
    readCsvRow(first, reader);
    if (verifyHeader) {
        std::vector<std::string_view> header;
        splitCsvCells(headerLine, header);
        verifyCsvHeader(header, fieldNameViews<R>(), filePath);
    }
    if (blocks.size() == 1) {
        records.reserve(scans.front().lines);
        records.push_back(std::move(first));
        while (reader.nextLine()) readCsvRow(records.emplace_back(), reader);
        return records;
    }

    decodeCsvBlocksSideBySide(records, std::move(first), blocks, scans, workers);
    return records;
}

// Rewrites the whole file atomically: header from the field names (localized when asked), then
// one line per record. An empty list gives an empty file. `onceFormatted` as above.
template <Record R>
void overwriteFormatting(std::span<const R> records, const std::filesystem::path& path, bool localized,
                         const std::function<void()>& onceFormatted) {
    AtomicFile file(path);
    if (!records.empty()) {
        file.write(csvHeaderLine(fieldNameViews<R>(), localized));
        // Cells of a few characters each are the rule: that tells the size well enough.
        constexpr std::size_t bytesPerCell = 8;
        const std::size_t workers = partCountFor(records.size() * fieldCount<R> * bytesPerCell, csvBytesPerPart);
        if (workers > 1) {
            writeCsvLinesSideBySide(records, workers, file, onceFormatted);
        } else {
            std::string text;
            appendCsvLines(records, text);
            if (onceFormatted) onceFormatted();
            file.write(text);
        }
    }
    // The rename keeps a table whole whatever happens to the program; waiting for the disk as
    // well would cost more than the rewrite itself, thousands of times over in a bulk command.
    file.commit(FileSync::none);
}

template <Record R>
void overwrite(const std::vector<R>& records, const std::filesystem::path& path, bool localized) {
    overwriteFormatting(std::span<const R>(records), path, localized, {});
}

// The same with records of no further use: a large list is freed on another thread while the
// file is still being written.
template <Record R>
void overwrite(std::vector<R>&& records, const std::filesystem::path& path, bool localized) {
    std::vector<R> owned = std::move(records);
    overwriteFormatting(std::span<const R>(owned), path, localized, [&] { std::vector<R>().swap(owned); });
}

// Appends the records as rows after checking the stored header. The file is left unchanged
// when its header cannot be read or does not match.
template <Record R>
void appendAtEnd(const std::vector<R>& records, const std::filesystem::path& path) {
    std::vector<std::string> header = readCsvHeader(path);
    if (records.empty()) return;
    checkStoredHeader(header, fieldNameViews<R>());
    std::string rows;
    appendCsvLines(std::span<const R>(records), rows);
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
    const std::string text = readWholeFileInParts(path, csvBytesPerPart);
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
    overwrite(std::invoke(merging, records, std::move(stored)), path, localized);
}

} // namespace vexo
