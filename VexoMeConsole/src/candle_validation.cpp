#include "candle_validation.hpp"

#include <bit>
#include <cstdint>
#include <string>
#include <system_error>

#include "console.hpp"
#include "console_output.hpp"
#include "text_helpers.hpp"
#include "vexome/common/csv_cells.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/files.hpp"

namespace vexo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t minuteCandleCells = 8;
constexpr double progressInterval = 5.0; // seconds
constexpr int openingHour = 9;
// A series that reaches this minute is complete; lines above it are not looked at.
constexpr int lastCheckedHour = 18;

std::size_t commasIn(std::string_view line) {
    std::size_t count = 0;
    const char* at = line.data();
    const char* end = at + line.size();
    for (; end - at >= 8; at += 8)
        count += static_cast<std::size_t>(
            std::popcount(detail::bytesEqual(detail::loadWord(at), detail::everyByte(','))));
    for (; at != end; ++at) count += *at == ',';
    return count;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// Whether the candle line is of the day and at hour:minute (any second), as "HHmmss".
CandleValidation checkCandle(std::string_view line, std::string_view day, int hour, int minute) {
    const std::size_t dateEnd = line.find(',');
    if (line.substr(0, dateEnd) != day) return CandleValidation::invalidBusinessDate;
    const std::string_view rest = line.substr(dateEnd + 1);
    const std::string_view time = rest.substr(0, rest.find(','));
    if (time.size() != 6) return CandleValidation::invalidConclusionTime;
    for (char c : time)
        if (!isDigit(c)) return CandleValidation::invalidConclusionTime;
    if (twoDigits(time.substr(0, 2)) != hour || twoDigits(time.substr(2, 2)) != minute)
        return CandleValidation::invalidConclusionTime;
    return CandleValidation::valid;
}

} // namespace

std::vector<fs::path> collectCsv(std::optional<CandleFilePeriod> period, std::optional<Date> candleDate) {
    const fs::path root = "data";
    std::error_code error;
    if (!fs::is_directory(root, error)) throw GeneralError(GeneralError::Case::noCsvFile);
    const std::optional<std::string> day = candleDate ? std::optional(yyyyMMdd(*candleDate)) : std::nullopt;
    std::vector<fs::path> kept;
    subPathFiles(root, [&](const fs::path& entry) {
        if (entry.extension() != ".csv") return;
        const fs::path folder = entry.parent_path();
        // Product folders are named by number; top30/ and index/ are not.
        if (!decimalInteger(folder.parent_path().filename().string())) return;
        if (period && folder.filename() != codeOf(*period)) return;
        if (day && parseCandleDate(entry.filename().string()) != day) return;
        kept.push_back(entry);
    });
    return kept;
}

CandleValidation validateCandleMinute(const fs::path& file) {
    const std::optional<std::string> day = parseCandleDate(file.filename().string());
    if (!day) return CandleValidation::notCandleFile;
    std::string text;
    try {
        text = readWholeFile(file);
    } catch (const std::exception&) {
        return CandleValidation::cannotRead;
    }
    if (!isValidUtf8(text)) return CandleValidation::cannotRead;

    // Reused from file to file: a validation run reads thousands of them.
    thread_local std::vector<std::string_view> candles;
    candles.clear();
    CsvLines lines(text);
    std::string_view line;
    if (!lines.next(line)) return CandleValidation::valid;
    if (commasIn(line) != minuteCandleCells - 1) return CandleValidation::invalidCsvHeader;
    while (lines.next(line)) {
        if (commasIn(line) != minuteCandleCells - 1) return CandleValidation::invalidCandleRow;
        candles.push_back(line);
    }

    // Newest first in the file, so the walk from the bottom goes from the opening on.
    int minutes = 0;
    for (auto candle = candles.rbegin(); candle != candles.rend(); ++candle, ++minutes) {
        const int hour = openingHour + minutes / 60;
        const int minute = minutes % 60;
        if (CandleValidation verdict = checkCandle(*candle, *day, hour, minute); verdict != CandleValidation::valid)
            return verdict;
        if (hour == lastCheckedHour && minute == 0) break;
    }
    return CandleValidation::valid;
}

std::string fileUrlText(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolute.generic_string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(static_cast<char>(c)) ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0xF];
        }
    }
    return url;
}

void validateAllCsvs(CandleFilePeriod filePriod, const std::function<double()>& uptime) {
    const std::vector<fs::path> files = collectCsv(filePriod);
    const std::string total = std::to_string(files.size());
    double lastReport = uptime();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CandleValidation verdict = filePriod == CandleFilePeriod::min ? validateCandleMinute(files[i])
                                                                            : CandleValidation::unimplemetedFunction;
        if (!isPassing(verdict)) {
            const std::string name(caseNameOf(verdict));
            printLine("csv invalid: " + name + " at " + fileUrlText(files[i]));
            throw GeneralError::invalidCandleCsvFile(name);
        }
        if (const double at = uptime(); at - lastReport > progressInterval) {
            printLine("checking... " + std::to_string(i + 1) + "/" + total);
            lastReport = at;
        }
    }
    printLine("DONE csv valid " + total);
}

void VexoConsole::onCandleValidate(const Arguments& args) {
    CandleFilePeriod period = CandleFilePeriod::min;
    if (args.size() == 1) {
        // Only the three folder names; any other single word does nothing at all.
        const std::optional<CandleFilePeriod> named = fromCode<CandleFilePeriod>(args.front());
        if (!named) return;
        period = *named;
    }
    validateAllCsvs(period);
}

} // namespace vexo
