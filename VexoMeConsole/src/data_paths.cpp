/*
 * Decides where each kind of collected data is stored below the working directory. The public
 * functions build a folder and a file name, passing product numbers, given days and index codes
 * through requirePathPart first, and fileIn then creates the folder and returns the full path.
 * Asking for a path therefore touches the disk, even when no file is written afterwards.
 */
#include "data_paths.hpp"

#include <system_error>

#include "vexome/common/path_parts.hpp"

namespace vexo {

namespace fs = std::filesystem;

void createSubpath(std::string_view relative) {
    std::error_code ignored;
    // An existing folder is no error, and a real failure is dropped here, so it first shows when
    // the file is opened.
    fs::create_directories(fs::current_path(ignored) / fs::path(relative), ignored);
}

fs::path workingFileUrl(std::string_view relative) {
    std::error_code ignored;
    // If the working directory cannot be read, the left side is empty and the result stays a
    // relative path.
    return fs::current_path(ignored) / fs::path(relative);
}

namespace {

// The folder is created before the name is handed out, also when the caller only reads.
fs::path fileIn(const std::string& folder, const std::string& fileName) {
    createSubpath(folder);
    return workingFileUrl(folder + "/" + fileName);
}

std::string productFolder(const std::string& productNo, std::string_view kind) {
    // "005930" with "price" gives "data/005930/price".
    return "data/" + requirePathPart(productNo, PathPart::productNo) + "/" + std::string(kind);
}

} // namespace

fs::path candleFileUrl(const std::string& productNo, CandleFilePeriod period, const std::string& day) {
    std::string folder = productFolder(productNo, codeOf(period));
    // Daily and weekly candles have one file per product, so `day` is neither used nor checked for
    // them.
    if (period == CandleFilePeriod::day) return fileIn(folder, "candle-day-250.csv");
    if (period == CandleFilePeriod::week) return fileIn(folder, "candle-week-42.csv");
    return fileIn(folder, "candle-" + requirePathPart(day, PathPart::date) + ".csv");
}

fs::path priceFileUrl(const std::string& productNo, const std::string& day) {
    std::string folder = productFolder(productNo, "price");
    return fileIn(folder, "prices-" + requirePathPart(day, PathPart::date) + ".csv");
}

fs::path investorFileUrl(const std::string& productNo, const std::string& day) {
    std::string folder = productFolder(productNo, "investor");
    return fileIn(folder, "investor-" + requirePathPart(day, PathPart::date) + ".csv");
}

fs::path shortsFileUrl(const std::string& productNo, const std::string& day) {
    std::string folder = productFolder(productNo, "shorts");
    return fileIn(folder, "shorts-" + requirePathPart(day, PathPart::date) + ".csv");
}

fs::path topProductsUrl(BelongClassCode kind, Date date) {
    const std::string day = yyyyMMdd(date);
    const std::string tag(fileBelong(kind));
    // The time in the name keeps rankings of one day apart; two within the same second share a
    // path.
    return fileIn("data/top30/" + day, "top30-" + tag + "-" + day + "-" + HHmmss(date) + ".csv");
}

fs::path indexPriceFileUrl(Date date, DomesticExtra::IndexType type) {
    const std::string day = yyyyMMdd(date);
    return fileIn("data/index/" + day, "price-" + std::string(codeOf(type)) + "-" + day + "-" + HHmmss(date) + ".csv");
}

fs::path indexPortfolioFileUrl(Date date, DomesticExtra::IndexType type, const std::string& indexFullCode) {
    const std::string day = yyyyMMdd(date);
    const std::string& code = requirePathPart(indexFullCode, PathPart::indexCode);
    // Carries no time, unlike the index price file, so a later portfolio of the same index and day
    // gets the same path.
    return fileIn("data/index/" + day, "portfolio-" + std::string(caseNameOf(type)) + "-" + code + ".csv");
}

fs::path indexProductsFileUrl() { return fileIn("data", "index-products.csv"); }

} // namespace vexo
