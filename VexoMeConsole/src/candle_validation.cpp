#include "candle_validation.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <system_error>

#include "candle_minute_files.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "text_helpers.hpp"
#include "vexome/common/byte_scan.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/utf8.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexo {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t minuteCandleCells = 8;
constexpr double progressInterval = 5.0; // seconds
constexpr int openingHour = 9;
// A series that reaches this minute is complete; lines above it are not looked at.
constexpr int lastCheckedHour = 18;

// A non-empty line of a text without its line end, and the number of commas in it.
struct ScannedLine {
    const char* begin;
    std::uint32_t length;
    std::uint32_t commas;

    std::string_view text() const { return {begin, length}; }
};

// Bit i of each mask stands for byte i of a chunk: a comma, a line feed, a byte that is not ASCII.
struct ChunkMasks {
    std::uint32_t commas;
    std::uint32_t feeds;
    std::uint32_t high;
};

#if defined(__SSE2__)
constexpr std::ptrdiff_t chunkSize = 16;

inline ChunkMasks masksOf(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))};
}
#else
constexpr std::ptrdiff_t chunkSize = 8;

// The top bit of each byte gathered into the low eight bits.
inline std::uint32_t topBits(std::uint64_t word) {
    return static_cast<std::uint32_t>((((word & everyByte(0x80)) >> 7) * 0x0102040810204080ull) >> 56);
}

inline ChunkMasks masksOf(const char* at) {
    const std::uint64_t word = loadWord(at);
    return {topBits(bytesEqual(word, everyByte(','))), topBits(bytesEqual(word, everyByte('\n'))), topBits(word)};
}
#endif

// Set bits of a mask of at most 16 bits, by table: a popcount instruction is not to be counted on.
constexpr auto bitsInByte = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>((i & 1) + table[i / 2]);
    return table;
}();

inline std::uint32_t bitCount(std::uint32_t mask) { return bitsInByte[mask & 0xFF] + bitsInByte[(mask >> 8) & 0xFF]; }

struct ScannedText {
    std::size_t lines;
    bool notAscii; // some byte is not ASCII
};

// Cuts a text into its non-empty lines as CsvLines does ('\r' before a line feed belongs to the
// line end) and counts each line's commas, in one pass over the bytes a chunk at a time: a
// validation run reads every byte of thousands of files and this is most of its work. The lines
// go to the front of `lines`, which grows when they do not fit.
ScannedText scanLines(std::string_view text, std::vector<ScannedLine>& lines) {
    if (lines.size() < 1024) lines.resize(1024);
    ScannedLine* out = lines.data();
    ScannedLine* full = out + lines.size();
    const char* at = text.data();
    const char* const end = at + text.size();
    const char* lineStart = at;
    std::uint32_t high = 0;
    std::uint32_t commas = 0;
    const auto endLine = [&](const char* lineFeed) {
        const char* stop = lineFeed != lineStart && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed;
        if (stop != lineStart) {
            if (out == full) {
                const std::size_t used = lines.size();
                lines.resize(used * 2);
                out = lines.data() + used;
                full = lines.data() + lines.size();
            }
            *out++ = {lineStart, static_cast<std::uint32_t>(stop - lineStart), commas};
        }
        commas = 0;
        lineStart = lineFeed + 1;
    };
    for (; end - at >= chunkSize; at += chunkSize) {
        ChunkMasks masks = masksOf(at);
        high |= masks.high;
        for (; masks.feeds; masks.feeds &= masks.feeds - 1) {
            const int byte = std::countr_zero(masks.feeds);
            const std::uint32_t before = (std::uint32_t{1} << byte) - 1;
            commas += bitCount(masks.commas & before);
            masks.commas &= ~before;
            endLine(at + byte);
        }
        commas += bitCount(masks.commas);
    }
    for (; at != end; ++at) {
        high |= static_cast<unsigned char>(*at) >> 7;
        if (*at == ',') ++commas;
        else if (*at == '\n') endLine(at);
    }
    if (lineStart < end) endLine(end);
    return {static_cast<std::size_t>(out - lines.data()), high != 0};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Eight bytes at a time; `text` is at least as long as `prefix`. The days are eight bytes,
// compared once for every line.
bool startsWith(std::string_view text, std::string_view prefix) {
    std::size_t i = 0;
    for (; prefix.size() - i >= 8; i += 8)
        if (loadWord(text.data() + i) != loadWord(prefix.data() + i)) return false;
    for (; i < prefix.size(); ++i)
        if (text[i] != prefix[i]) return false;
    return true;
}

int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// Whether the candle line is of the day and at hour:minute (any second), as "HHmmss".
CandleValidation checkCandle(std::string_view line, std::string_view day, int hour, int minute) {
    // The first cell is the day exactly when the line starts with the day and a comma; the line
    // has all its cells, so the time is followed by a comma too.
    if (line.size() <= day.size() || line[day.size()] != ',' || !startsWith(line, day))
        return CandleValidation::invalidBusinessDate;
    const std::string_view cell = line.substr(day.size() + 1, 7);
    if (cell.size() != 7 || cell[6] != ',') return CandleValidation::invalidConclusionTime;
    const std::string_view time = cell.substr(0, 6);
    if (std::all_of(time.begin(), time.end(), isDigit)) {
        // The seconds are not compared, but a time with a 60th second is no time.
        if (twoDigits(time.substr(0, 2)) != hour || twoDigits(time.substr(2, 2)) != minute ||
            twoDigits(time.substr(4, 2)) > 59)
            return CandleValidation::invalidConclusionTime;
        return CandleValidation::valid;
    }
    // Rare: signed parts ("+9") read as the calendar helpers read them.
    const std::optional<HourMinuteSecond> parsed =
        time.find(',') == std::string_view::npos ? split_HHmmss(time) : std::nullopt;
    if (!parsed || parsed->hour != hour || parsed->minute != minute) return CandleValidation::invalidConclusionTime;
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
        // Taken apart as text: a run walks thousands of files.
        const std::string_view path = entry.native();
        const std::size_t nameStart = path.rfind('/') + 1;
        const std::string_view name = path.substr(nameStart);
        if (!name.ends_with(".csv") || name == ".csv" || nameStart < 2) return;
        const std::size_t folderStart = path.rfind('/', nameStart - 2) + 1;
        if (folderStart < 2) return;
        const std::string_view folder = path.substr(folderStart, nameStart - 1 - folderStart);
        const std::size_t productStart = path.rfind('/', folderStart - 2) + 1;
        // Product folders are named by number; top30/ and index/ are not.
        if (!decimalInteger(path.substr(productStart, folderStart - 1 - productStart))) return;
        if (period && folder != codeOf(*period)) return;
        if (day && parseCandleDate(name) != day) return;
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
    // Reused from file to file: a validation run reads thousands of them.
    thread_local std::vector<ScannedLine> lines;
    const ScannedText scanned = scanLines(text, lines);
    if (scanned.notAscii && !isValidUtf8(text)) return CandleValidation::cannotRead;
    if (scanned.lines == 0) return CandleValidation::valid;
    if (lines.front().commas != minuteCandleCells - 1) return CandleValidation::invalidCsvHeader;
    for (std::size_t i = 1; i < scanned.lines; ++i)
        if (lines[i].commas != minuteCandleCells - 1) return CandleValidation::invalidCandleRow;

    // Newest first in the file, so the walk from the bottom goes from the opening on.
    int minutes = 0;
    for (std::size_t i = scanned.lines - 1; i > 0; --i, ++minutes) {
        const int hour = openingHour + minutes / 60;
        const int minute = minutes % 60;
        if (CandleValidation verdict = checkCandle(lines[i].text(), *day, hour, minute); verdict != CandleValidation::valid)
            return verdict;
        if (hour == lastCheckedHour && minute == 0) break;
    }
    return CandleValidation::valid;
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
