#pragma once

// The candle databases: data-db/<PNO>/min/candle-<yyyy>.db1, one per product and year, built
// from the minute-candle files. Each operation opens its own store and closes it before it
// returns; failures are printed.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vexome/quotations/minute_price.hpp"

namespace vexo::candle_store {

// The minute files of each product number, both in ascending order (files by name).
using MinuteFileGroups = std::map<std::string, std::vector<std::filesystem::path>>;

// The minute files below data/ (or data/<PNO>) whose name matches every part given.
MinuteFileGroups collectMinuteFiles(const std::optional<std::string>& productNo, const std::optional<std::string>& year,
                                    const std::optional<std::string>& month, const std::optional<std::string>& day);

std::filesystem::path storePath(const std::string& productNo, const std::string& year);
// Whether the store's folder is there as a folder of its own.
bool storeExists(const std::string& productNo, const std::string& year);

// Each file into its year's store. True when every file was imported; stops at the first file
// that fails.
bool build(const std::string& productNo, const std::vector<std::filesystem::path>& csvFiles, bool removeOldDB,
           bool trimAfterMarket);
// Imports one minute file into one store, in one transaction.
bool importFile(const std::filesystem::path& to, const std::filesystem::path& from, bool trimAfterMarket);

// Whether the store holds exactly the items of the product's minute files of that year.
bool validate(const std::string& productNo, const std::string& year, bool trimAfterMarket);
// The store's item count; 0 when it cannot be read.
std::int64_t count(const std::string& productNo, const std::string& year);
// The candles of the day (or of its hour), oldest first.
std::vector<MinutePriceResult::OutputPrice> select(const std::string& productNo, int year, int month, int day,
                                                   std::optional<int> hour);

} // namespace vexo::candle_store
