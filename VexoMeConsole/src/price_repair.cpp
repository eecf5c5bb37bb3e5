/*
 * Finds price files that cannot be read back and takes stray commas out of their rows. onTest_001
 * walks the catalogue, and repairPrices tries a product's files in day order. After a failed read
 * it asks the broker for the current price and hands the two currency texts to adjustComma. Those
 * texts serve as search patterns, so a row is mended only where it holds what the broker answers
 * now.
 */
#include "price_repair.hpp"

#include <exception>

#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/quotations/capture_price.hpp"

namespace vexo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view pricePrefix = "prices-";
constexpr std::size_t dayLength = 8;

// The day of a price file's name: "prices-<yyyyMMdd>.csv", the name two pieces around ".".
std::optional<std::string> priceFileDay(const fs::path& file) {
    if (file.extension() != ".csv") return std::nullopt;
    // "prices-20230801.csv" gives two pieces and passes; "prices-20230801.old.csv" gives three and
    // is passed over.
    const auto pieces = nonEmptyPieces(file.filename().string(), '.');
    if (pieces.size() != 2) return std::nullopt;
    const std::string& stem = pieces.front();
    // The length test keeps the substr below in range. "prices-1" has exactly eight characters and
    // gets through, but is then refused because it is no date.
    if (!stem.starts_with(pricePrefix) || stem.size() < dayLength) return std::nullopt;
    std::string day = stem.substr(stem.size() - dayLength);
    if (!yyyyMMdd_toDate(day)) return std::nullopt;
    return day;
}

// Replaces the text by itself without commas when it holds one and occurs exactly once
// (overlapping places counted).
bool mendOnce(std::string& line, const std::string& text) {
    // With the text "1,000" the row "a,1,000,b" becomes "a,1000,b". If the text stands there
    // twice, nothing tells which place is the split cell, so the row stays as it is.
    if (!hasComma(text)) return false;
    const std::size_t at = line.find(text);
    // Searching from at + 1 instead of behind the match is what finds overlapping places.
    if (at == std::string::npos || line.find(text, at + 1) != std::string::npos) return false;
    std::string plain = text;
    std::erase(plain, ',');
    line.replace(at, text.size(), plain);
    return true;
}

} // namespace

PriceFiles getAllPrices(const std::string& productNo) {
    PriceFiles files;
    // An unfit product number gives an empty result here instead of an exception, so repairPrices
    // simply has nothing to do.
    if (!isPathPart(productNo, PathPart::productNo)) return files;
    const fs::path folder = fs::path("data") / productNo;
    if (!isDirectoryExists(folder)) return files;
    subPathFiles(folder, [&](const fs::path& file) {
        std::error_code ignored;
        if (!fs::is_regular_file(file, ignored)) return;
        if (auto day = priceFileDay(file)) files[*day] = file;
    });
    return files;
}

void adjustComma(const std::string& productNo, const std::string& day, const CurrentPriceResult::OutputDetail& output) {
    fs::path path;
    std::string text;
    try {
        path = priceFileUrl(productNo, day);
        text = readWholeFile(path);
    } catch (const std::exception&) {
        return; // a file that cannot be named or read is left alone
    }
    const auto lines = nonEmptyPieces(text, '\n');
    if (lines.empty()) return;
    // The header is copied as it is; mending starts with the second line.
    std::string rewritten = lines.front() + "\n";
    bool changed = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        // The call stands left of the "||": the other way round, an earlier change would keep it
        // from running.
        changed = mendOnce(line, output.facePriceCurrency) || changed;
        changed = mendOnce(line, output.capitalCurrency) || changed;
        rewritten += line;
        rewritten += '\n';
    }
    if (!changed) return;
    try {
        writeFileAtomically(path, rewritten);
    } catch (const std::exception& error) {
        printLine(errorText(error));
        return;
    }
    printLine("REWRITTEN " + productNo + " at " + path.string());
}

void VexoConsole::onTest_001() {
    for (const Item& product : getAllProducts()) repairPrices(product.shortCode);
    printLine("FINISHED");
}

void VexoConsole::repairPrices(const std::string& productNo) {
    for (const auto& [day, file] : getAllPrices(productNo)) {
        try {
            // The rows are thrown away; the read only tests whether the file parses.
            readCsv<CapturePrice>(file, true);
            return; // the first file that reads cleanly ends the product
        } catch (const std::exception& error) {
            printLine(errorText(error));
        }
        printLine("TRYING RECOVER " + productNo);
        CurrentPriceResult current;
        try {
            current = loggedInAccount().getCurrentPrice(productNo);
        } catch (const std::exception& error) {
            printLine(errorText(error));
            // Gives up the whole product, leaving its later files untried; the next product still
            // gets its turn.
            return;
        }
        if (!current.output) {
            printLine("Invalid result's output for " + productNo);
            return;
        }
        const auto& output = *current.output;
        if (hasComma(output.facePriceCurrency) || hasComma(output.capitalCurrency)) {
            printLine("COMMA: " + productNo);
            adjustComma(productNo, day, output);
        }
        // Spaces out the requests, since each damaged file asks for the price anew.
        pauseFor(snapshotPause);
    }
}

} // namespace vexo
