#pragma once

// The data tree under the working directory: the one place where its file names are made.
// Each builder creates the folder of the file it names. A product number, day or index code
// that would not be one plain path component fails with InvalidPathPartError, naming nothing
// and creating nothing.

#include <filesystem>
#include <string>
#include <string_view>

#include "vexome/common/codes.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/market/index_requests.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace vexo {

// The period folders of candle files.
enum class CandleFilePeriod { min, day, week };

constexpr auto codeTable(CandleFilePeriod) {
    using E = CandleFilePeriod;
    return makeCodeTable<E>("CandleFilePeriod",
                            {{E::min, "min", "min"}, {E::day, "day", "day"}, {E::week, "week", "week"}});
}

// Files of their own, relative to the working directory.
inline constexpr std::string_view holidayFile = "data/holiday.csv";
inline constexpr std::string_view shopProductsFile = "data/shop-products.csv";
inline constexpr std::string_view localizedNamesFile = "data/localized-names.csv";
inline constexpr std::string_view accountStocksFile = "data/account-stocks.csv";
inline constexpr std::string_view accountAmountFile = "data/account-amount.csv";

// Creates the folder, with the folders above it, under the working directory. Whatever goes
// wrong is ignored: the read or write that follows reports it.
void createSubpath(std::string_view relative);

// The relative path under the working directory.
std::filesystem::path workingFileUrl(std::string_view relative);

// data/<PNO>/min/candle-<day>.csv, data/<PNO>/day/candle-day-250.csv or
// data/<PNO>/week/candle-week-42.csv; `day` is used (and checked) only for `min`.
std::filesystem::path candleFileUrl(const std::string& productNo, CandleFilePeriod period, const std::string& day);
std::filesystem::path priceFileUrl(const std::string& productNo, const std::string& day);
std::filesystem::path investorFileUrl(const std::string& productNo, const std::string& day);
std::filesystem::path shortsFileUrl(const std::string& productNo, const std::string& day);
// data/top30/<yyyyMMdd>/top30-<tag>-<yyyyMMdd>-<HHmmss>.csv
std::filesystem::path topProductsUrl(BelongClassCode kind, Date date);
// data/index/<yyyyMMdd>/price-<nn>-<yyyyMMdd>-<HHmmss>.csv
std::filesystem::path indexPriceFileUrl(Date date, DomesticExtra::IndexType type);
// data/index/<yyyyMMdd>/portfolio-<type>-<indexFullCode>.csv
std::filesystem::path indexPortfolioFileUrl(Date date, DomesticExtra::IndexType type, const std::string& indexFullCode);
// data/index-products.csv
std::filesystem::path indexProductsFileUrl();

} // namespace vexo
