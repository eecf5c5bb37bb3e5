#pragma once

// Checks of the stored minute-candle files: which files under data/ are candle files, and
// whether one minute file is complete.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data_paths.hpp"
#include "vexome/common/codes.hpp"
#include "vexome/common/dates.hpp"

namespace vexo {

// The verdict on one candle file. `valid` and `notCandleFile` pass.
enum class CandleValidation {
    valid,
    notCandleFile,
    cannotRead,
    invalidCsvHeader,
    invalidBusinessDate,
    invalidConclusionTime,
    unimplemetedFunction,
    // A data line without exactly the eight cells of a minute candle.
    invalidCandleRow,
};

constexpr auto codeTable(CandleValidation) {
    using E = CandleValidation;
    return makeCodeTable<E>("CandleValidation", {
        {E::valid, "valid", "0"},
        {E::notCandleFile, "notCandleFile", "1"},
        {E::cannotRead, "cannotRead", "2"},
        {E::invalidCsvHeader, "invalidCsvHeader", "3"},
        {E::invalidBusinessDate, "invalidBusinessDate", "4"},
        {E::invalidConclusionTime, "invalidConclusionTime", "5"},
        {E::unimplemetedFunction, "unimplemetedFunction", "6"},
        {E::invalidCandleRow, "invalidCandleRow", "7"},
    });
}

constexpr bool isPassing(CandleValidation verdict) {
    return verdict == CandleValidation::valid || verdict == CandleValidation::notCandleFile;
}

// The candle files under data/ (paths relative to the working directory), in the order the walk
// finds them: ".csv" files whose product folder (two levels up) is a whole number, in the
// period's folder when a period is given, named for the day of `candleDate` when one is given.
// GeneralError::noCsvFile when data/ cannot be walked.
std::vector<std::filesystem::path> collectCsv(std::optional<CandleFilePeriod> period,
                                              std::optional<Date> candleDate = std::nullopt);

// The verdict on a minute file "candle-<yyyyMMdd>.csv": read from its last line upwards, its
// candles must be of the file's day and one per minute from 09:00 (seconds not looked at), up to
// the 18:00 candle or the top of the file. An empty or header-only file is valid. Never throws.
CandleValidation validateCandleMinute(const std::filesystem::path& file);

// Judges every candle file of the period (minute files by validateCandleMinute, the others have
// no check), stopping at the first that does not pass: "csv invalid: <verdict> at <file URL>",
// then GeneralError::invalidCandleCsvFile. "checking... <n>/<total>" at most once per 5 seconds
// of `uptime`; "DONE csv valid <total>" at the end.
void validateAllCsvs(CandleFilePeriod filePriod, const std::function<double()>& uptime = appTime);

} // namespace vexo
