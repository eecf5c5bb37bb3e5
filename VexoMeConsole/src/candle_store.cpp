/*
 * Stores minute candles from CSV files in one database per product and year, and reads them back.
 * The collected files come grouped and sorted; a build sends each to the store of its day's year,
 * and every import is a transaction of its own. Validation reads the files again under the same
 * trimming rule and compares counts with the store. Exceptions met while a store is in use are
 * printed and become false, 0 or the rows read so far.
 */
#include "candle_store.hpp"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "candle_minute_files.hpp"
#include "candle_store_folder.hpp"
#include "data_paths.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/decimal.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/quotations/candle_data.hpp"
#include "vexomeme/vexo_db.hpp"

namespace vexo::candle_store {

namespace fs = std::filesystem;

namespace {

using Row = MinutePriceResult::OutputPrice;

std::vector<Row> minuteRows(const fs::path& file) { return readCsv<Row>(file, true); }

// Import and validation both ask this, so a store has to be validated with the flag it was built
// with, or the counts can differ. With trimming on, a row whose time cannot be split is dropped
// too.
bool kept(const Row& row, bool trimAfterMarket) {
    return !trimAfterMarket || isInTradingWindow(row.stockConclusionTime);
}

void printFailure(const std::exception& error) { printLine(errorText(error)); }

// The error that refuses the store as no store or a damaged one. Every item is walked, so that a
// damaged item is met here rather than halfway through the build; any other failure is left to
// the import, which reports it.
std::optional<VexoDBError> damageOf(const fs::path& store) {
    try {
        // Lives only inside the try, so the store is closed again before the caller renames its
        // folder.
        VexoDB db(store);
        db.begin();
        db.selectData(VexoDB::DataItemCallback{});
        db.rollback();
    } catch (const VexoDBError& error) {
        if (isDamagedStore(error.code())) return error;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// What one build knows of a store it writes into.
struct StoreOfBuild {
    bool made = false;   // the folder is this build's
    bool stored = false; // a file of this build is committed in it
};

} // namespace

MinuteFileGroups collectMinuteFiles(const std::optional<std::string>& productNo, const std::optional<std::string>& year,
                                    const std::optional<std::string>& month, const std::optional<std::string>& day) {
    const std::string root = productNo ? "data/" + requirePathPart(*productNo, PathPart::productNo) : "data";
    printLine("Collecting candle csv for " + productNo.value_or("all") + " at " + year.value_or("") + month.value_or("") +
              day.value_or("") + " .....");
    MinuteFileGroups groups;
    // A missing folder gives the same empty result as a folder without matching files.
    if (!isDirectoryExists(root)) return groups;
    const CandleMinuteFileName fileName;
    // Compares as text at fixed places of yyyyMMdd: for "20240131" the month is the two characters
    // at 4, "01", so a wanted "1" does not match. A part that was not given never differs.
    const auto differs = [](const std::optional<std::string>& wanted, const std::string& digits, std::size_t at,
                            std::size_t length) { return wanted && digits.substr(at, length) != *wanted; };
    subPathFiles(root, [&](const fs::path& entry) {
        const auto parts = fileName.match(entry.string());
        if (!parts) return;
        if ((productNo && parts->productNo != *productNo) || differs(year, parts->day, 0, 4) ||
            differs(month, parts->day, 4, 2) || differs(day, parts->day, 6, 2))
            return;
        // A group comes into being with its first matching file, so no group is ever empty.
        groups[parts->productNo].push_back(entry);
    });
    for (auto& [product, files] : groups) {
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            // The names differ only in their eight digits, so name order is day order. Equal names
            // from different folders fall back to the whole path, which keeps the result
            // independent of the order of the walk.
            return a.filename() != b.filename() ? a.filename() < b.filename() : a < b;
        });
    }
    return groups;
}

fs::path storePath(const std::string& productNo, const std::string& year) {
    return workingFileUrl("data-db/" + requirePathPart(productNo, PathPart::productNo) + "/min/candle-" +
                          requirePathPart(year, PathPart::date) + ".db1");
}

bool storeExists(const std::string& productNo, const std::string& year) {
    return isOwnFolder(storePath(productNo, year));
}

bool build(const std::string& productNo, const std::vector<fs::path>& csvFiles, bool removeOldDB, bool trimAfterMarket) {
    const CandleMinuteFileName fileName;
    std::map<std::string, StoreOfBuild> stores;
    for (const fs::path& file : csvFiles) {
        // A path that is not a minute file's is passed over, not counted as a failure; a list
        // without such files therefore returns true.
        const auto parts = fileName.match(file.string());
        if (!parts) continue;
        const auto year = decimalInteger(parts->day.substr(0, 4));
        if (!year) continue;
        bool imported = false;
        try {
            const fs::path store = storePath(productNo, std::to_string(*year));
            std::error_code ignored;
            // Keyed by path, so the checks below run once per store and a later file of the same
            // year cannot remove what an earlier one stored.
            auto [known, first] = stores.try_emplace(store.string());
            StoreOfBuild& state = known->second;
            if (first) {
                // Comes before the removal, so a linked folder ends the build with the link itself
                // left in place.
                refuseLinkedFolder(store);
                // A store to be made anew is removed once, before its first file.
                if (removeOldDB) fs::remove_all(store, ignored);
                // Asked after the removal: a store that was removed counts as made by this build,
                // while one that could not be removed is treated as existing and checked for
                // damage.
                state.made = !isOwnFolder(store);
                if (!state.made) {
                    if (const auto damage = damageOf(store)) {
                        printLine("Moved the damaged candle db aside to " + moveAside(store).string() + " by " +
                                  errorText(*damage) + "; building it anew");
                        // The old folder has been renamed by now, so the one created below belongs
                        // to this build.
                        state.made = true;
                    }
                }
            }
            fs::create_directories(store, ignored);
            imported = importFile(store, file, trimAfterMarket);
            if (imported) state.stored = true;
            // A store this build made and stored nothing in is no store; "resume" would take it for one.
            else if (state.made && !state.stored) fs::remove_all(store, ignored);
        } catch (const std::exception& error) {
            printFailure(error);
        }
        // Reached by a failed import and by an exception alike. Files before this one stay
        // committed: if the third of five fails, two are stored and the last two are not tried.
        if (!imported) {
            printLine("Stopped by error");
            return false;
        }
    }
    return true;
}

bool importFile(const fs::path& to, const fs::path& from, bool trimAfterMarket) {
    try {
        // Read in full before the store is opened, so an unreadable file fails without touching
        // it.
        const std::vector<Row> rows = minuteRows(from);
        VexoDB db(refuseLinkedFolder(to));
        db.begin();
        // Files are mostly imported once: rows are looked up only until one is found stored.
        bool lookingUp = true;
        for (const Row& row : rows) {
            if (!kept(row, trimAfterMarket)) continue;
            CandleData item(row);
            if (lookingUp) {
                db.selectData(item.key, [&](const VexoDB::DataItem& stored) {
                    // The key alone is not enough; the stored value must be equal too. The flag is
                    // tested again here because one key can bring several values, and the message
                    // is to appear once per file.
                    if (lookingUp && stored.value == item.data) {
                        lookingUp = false;
                        printLine("Skipped by first validation: " + fileUrlText(from));
                    }
                    return true;
                });
            }
            // Runs for every kept row, also after the message above, which ends only the lookups.
            // It has to follow the lookup, since it moves the key and the data out of the item.
            db.insertData({std::move(item.key), std::move(item.data)});
        }
        db.commit();
        return true;
    } catch (const std::exception& error) {
        // The store goes away with its open transaction: nothing of this file is kept.
        printFailure(error);
        return false;
    }
}

bool validate(const std::string& productNo, const std::string& year, bool trimAfterMarket) {
    const MinuteFileGroups groups = collectMinuteFiles(productNo, year, std::nullopt, std::nullopt);
    if (groups.empty()) {
        printLine("No csv files of productNo: " + productNo + ", year: " + year);
        return false;
    }
    try {
        VexoDB db(refuseLinkedFolder(storePath(productNo, year)));
        db.begin();
        const std::int64_t stored = db.count();
        printLine("Total candle db items: " + std::to_string(stored) + ", productNo: " + productNo + ", year: " + year);
        // Each key once: a row repeated in the files is one item of the store, and a key with
        // several values counts them all.
        std::int64_t matched = 0;
        std::set<Bytes> counted;
        // The product was given, so all the files found are in this one group, and the check for
        // an empty result above makes begin() valid.
        for (const fs::path& file : groups.begin()->second) {
            for (const Row& row : minuteRows(file)) {
                if (!kept(row, trimAfterMarket)) continue;
                auto key = keyOfCandleData(row);
                if (!key || !counted.insert(*key).second) continue;
                db.selectData(*key, [&](const VexoDB::DataItem&) {
                    ++matched;
                    return true;
                });
            }
        }
        printLine("Total candle CSV items: " + std::to_string(matched));
        // Stored items that no key from the files reaches make the totals differ, as with 10
        // stored and 9 matched.
        if (matched == stored) return true;
        printLine("Error of invalid candle db items!!");
        return false;
    } catch (const std::exception& error) {
        printFailure(error);
        return false;
    }
}

std::int64_t count(const std::string& productNo, const std::string& year) {
    try {
        VexoDB db(refuseLinkedFolder(storePath(productNo, year)));
        db.begin();
        const std::int64_t items = db.count();
        // Nothing was written, so the transaction is dropped instead of committed.
        db.rollback();
        return items;
    } catch (const std::exception& error) {
        printFailure(error);
        return 0;
    }
}

std::vector<Row> select(const std::string& productNo, int year, int month, int day, std::optional<int> hour) {
    char prefix[64];
    // Zero-padded to line up with the key's text: 2024, 1, 5 and hour 9 give "2024010509", and
    // without the hour "20240105" matches the whole day.
    if (hour) std::snprintf(prefix, sizeof prefix, "%04d%02d%02d%02d", year, month, day, *hour);
    else std::snprintf(prefix, sizeof prefix, "%04d%02d%02d", year, month, day);
    const std::string_view wanted(prefix);
    std::vector<Row> rows;
    try {
        VexoDB db(refuseLinkedFolder(storePath(productNo, std::to_string(year))));
        db.begin();
        // The whole year is walked; only the matching items are decoded.
        db.selectData([&](const VexoDB::DataItem& item) {
            // An item whose key gives no text is passed over.
            const auto stamp = candleKeyText(item.key);
            if (stamp && stamp->starts_with(wanted)) rows.push_back(CandleData(item.key, item.value).candle());
            return true;
        });
        db.rollback();
    } catch (const std::exception& error) {
        // Rows found before the failure are still returned, so an empty result can mean no candles
        // or a store that could not be read.
        printFailure(error);
    }
    return rows;
}

} // namespace vexo::candle_store
