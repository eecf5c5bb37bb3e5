#pragma once

// The lines of a CSV table and the records they hold, one record a line; a large table's lines
// are decoded and formatted on several threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/csv_cells.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/parallel.hpp"
#include "vexome/common/record.hpp"

namespace vexo {

// Fails with incorrectArrayItems, naming the line and its number of cells.
[[noreturn]] void throwCellCount(std::string_view line, std::size_t expected);

// Fills an empty record from the reader's current line. A line with another number of cells
// than the record has fields fails with incorrectArrayItems, even when a cell fails first.
template <Record R>
void readCsvRow(R& record, CsvCellReader& reader) {
    try {
        fillFromCells(record, [&] { return reader.nextCell(); });
    } catch (...) {
        std::vector<std::string_view> cells;
        splitCsvCells(reader.line(), cells);
        if (cells.size() != fieldCount<R>) throwCellCount(reader.line(), fieldCount<R>);
        throw;
    }
    if (!reader.tookWholeLine()) throwCellCount(reader.line(), fieldCount<R>);
}

// Large tables are read and written side by side, one thread for about this many bytes.
inline constexpr std::size_t csvBytesPerPart = 512 * 1024;
// Each of those threads takes the blocks of a table's text one after another, this many on
// average, so that the threads stay close together.
inline constexpr std::size_t csvBlocksPerWorker = 8;

// Appends one line per record.
template <Record R>
void appendCsvLines(std::span<const R> records, std::string& text) {
    const std::size_t start = text.size();
    for (const R& record : records) {
        appendRow(record, text);
        text += '\n';
        // Rows of one table are of similar length: one reservation after the first row.
        if (&record == &records.front())
            text.reserve(start + (text.size() - start) * records.size() * 5 / 4);
    }
}

// Decodes the lines of the blocks into records side by side, one record per non-empty line;
// `records` is empty; `first` is the record of the first block's first line, already decoded.
template <Record R>
void decodeCsvBlocksSideBySide(std::vector<R>& records, R&& first, std::span<const std::string_view> blocks,
                               std::span<const CsvBlockScan> scans, std::size_t workers) {
    std::vector<std::size_t> firstRecordOf(blocks.size() + 1, 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) firstRecordOf[i + 1] = firstRecordOf[i] + scans[i].lines;
    const std::size_t total = firstRecordOf.back();
    records.reserve(total);
    records.push_back(std::move(first));
    R* const stored = records.data();
    // This thread builds the empty records in order while the others decode the blocks, in
    // order too, into them as soon as they exist: building them all first would leave the
    // others waiting, and records filled soon after they are built are still in the cache.
    ReadyCount built;
    const auto build = [&] {
        constexpr std::size_t batch = 64;
        try {
            while (records.size() < total) {
                records.resize(std::min(total, records.size() + batch));
                built.publish(records.size());
            }
        } catch (...) {
            built.abandon();
            throw;
        }
    };
    const auto decode = [&](std::size_t block) {
        CsvCellReader blockReader(blocks[block]);
        std::size_t index = firstRecordOf[block];
        if (block == 0 && blockReader.nextLine()) {
            blockReader.takeLine();
            ++index;
        }
        while (blockReader.nextLine()) {
            if (!built.waitFor(index + 1)) return;
            readCsvRow(stored[index++], blockReader);
        }
    };
    runPieces(blocks.size(), workers, decode, build);
}

// Writes one line per record into the file, the lines formatted in pieces side by side and
// written in order as soon as each is ready, so that writing overlaps formatting.
// `onceFormatted` runs as soon as the last piece is formatted, while writing goes on.
template <Record R>
void writeCsvLinesSideBySide(std::span<const R> records, std::size_t workers, AtomicFile& file,
                             const std::function<void()>& onceFormatted) {
    const std::size_t count = workers * csvBlocksPerWorker;
    std::vector<std::string> pieces(count);
    std::vector<ReadyCount> formatted(count);
    std::atomic<std::size_t> unformatted{count};
    const auto format = [&](std::size_t piece) {
        try {
            const std::size_t begin = records.size() * piece / count;
            const std::size_t end = records.size() * (piece + 1) / count;
            // Built apart from its neighbours: texts side by side in one list would share a
            // cache line between the threads on every appended cell.
            std::string text;
            appendCsvLines(records.subspan(begin, end - begin), text);
            pieces[piece] = std::move(text);
            formatted[piece].publish(1);
            if (unformatted.fetch_sub(1, std::memory_order_acq_rel) == 1 && onceFormatted) onceFormatted();
        } catch (...) {
            formatted[piece].abandon();
            throw;
        }
    };
    const auto writeInOrder = [&] {
        for (std::size_t piece = 0; piece < count; ++piece) {
            if (!formatted[piece].waitFor(1)) return;
            file.write(pieces[piece]);
            std::string().swap(pieces[piece]);
        }
    };
    runPieces(count, workers, format, writeInOrder);
}

} // namespace vexo
