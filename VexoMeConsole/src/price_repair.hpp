#pragma once

// Mending price files whose rows cannot be read back because a face value or capital text kept
// its thousands separator: the comma split the cell in two.

#include <filesystem>
#include <map>
#include <string>

#include "vexome/quotations/current_price.hpp"

namespace vexo {

// Day ("yyyyMMdd") to file, for every "prices-<day>.csv" anywhere below data/<PNO> (hidden
// entries skipped), in ascending day order; a later file of the same day replaces an earlier
// one. Empty, and nothing printed, when the folder is missing.
using PriceFiles = std::map<std::string, std::filesystem::path>;
PriceFiles getAllPrices(const std::string& productNo);

// Rewrites data/<PNO>/price/prices-<day>.csv with the current face value and capital texts
// (those holding a comma) put back without their commas, in every row where each occurs exactly
// once. Header and row order are kept, empty lines dropped, every line ends in "\n". Prints
// "REWRITTEN <PNO> at <path>" after an atomic rewrite, the error when it fails, nothing when
// the file cannot be read or nothing changed.
void adjustComma(const std::string& productNo, const std::string& day, const CurrentPriceResult::OutputDetail& output);

} // namespace vexo
