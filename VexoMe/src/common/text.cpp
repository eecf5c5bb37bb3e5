/*
 * Holds text helpers for table cells, numbers, log lines and small lists. appendCell and
 * appendWithControlsEscaped add to a string the caller owns, while valueToString and
 * withControlsEscaped wrap them to return a new one. Both number types pass through shortest and
 * both ways of splitting through pieces, so each pair keeps the same rules.
 */
#include "vexome/common/text.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <unistd.h>

#include "vexome/common/output.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

namespace {

// Read once, when the first comma is met; nothing depends on it yet.
bool assertCommaCsvData() {
    static const bool value = [] {
        const char* setting = std::getenv("VEXO_ASSERT_COMMA_CSV_DATA");
        if (!setting) return false;
        const std::string_view text(setting);
        return text == "true" || text == "1";
    }();
    return value;
}

// A template, because the digits depend on the type: 0.1f gives "0.1", but the same value widened
// to double would give "0.10000000149011612".
template <class Float>
std::string shortest(Float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return {};
    std::string text(buffer, end);
    // to_chars gives the fewest digits that read back to the same value, and writes 3.0 as "3";
    // the suffix makes it "3.0" again. "1e+20", "inf" and "nan" stay as they are.
    if (text.find_first_of(".e") == std::string::npos && text.find("inf") == std::string::npos &&
        text.find("nan") == std::string::npos)
        text += ".0";
    return text;
}

std::optional<int> signedValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::vector<std::string> pieces(std::string_view text, char separator, bool keepEmpty) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (true) {
        // find gives npos after the last separator, which min turns into the end of the text.
        // "a,,b" gives "a", "" and "b" with keepEmpty, otherwise "a" and "b"; an empty text gives
        // one empty piece or none.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (keepEmpty || end > start) found.emplace_back(text.substr(start, end - start));
        if (end == text.size()) return found;
        start = end + 1;
    }
}

} // namespace

bool hasComma(std::string_view text) { return text.find(',') != std::string_view::npos; }

void appendCell(std::string& out, std::string_view text) {
    // A plain loop: find_first_of asks memchr once per character of the text.
    std::size_t special = 0;
    while (special < text.size() && text[special] != ',' && text[special] != '\r' && text[special] != '\n') ++special;
    if (special == text.size()) {
        out += text;
        return;
    }
    // Nothing before special is a comma, so the search starts there. The message shows the cell as
    // it came, since the loop below drops the comma: "1,234" is stored as "1234".
    if (text.find(',', special) != std::string_view::npos) {
        printLine("There are comma in: " + std::string(text));
        (void)assertCommaCsvData();
    }
    // A line end inside a cell would split the row.
    out += text.substr(0, special);
    for (char c : text.substr(special))
        if (c != ',' && c != '\r' && c != '\n') out += c;
}

std::string valueToString(std::string_view text) {
    std::string cell;
    appendCell(cell, text);
    return cell;
}

std::string valueToString(double value) { return shortestText(value); }
std::string valueToString(float value) { return shortestText(value); }

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

std::string quoted(std::string_view text) {
    std::string literal;
    literal.reserve(text.size() + 2);
    literal += '"';
    for (char c : text) {
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default: literal += c;
        }
    }
    literal += '"';
    return literal;
}

void appendWithControlsEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::size_t copied = 0; // the text before this is in `out` already
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c >= 0x20 && c < 0x7F) || c == '\t') {
            ++i;
            continue;
        }
        std::size_t length = 1;
        const char* prefix = "\\u00";
        unsigned code = c;
        if (c >= 0x80) {
            // A byte outside a sequence would reach a terminal that reads 8-bit controls raw.
            length = utf8SequenceLength(text, i);
            // Just one byte is taken, so that the next one is tested afresh and may start a valid
            // sequence.
            if (length == 0) {
                length = 1;
                prefix = "\\x";
            } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                code = static_cast<unsigned char>(text[i + 1]); // C2 80 to C2 9F are U+0080 to U+009F
            } else {
                i += length;
                continue;
            }
        }
        out.append(text.substr(copied, i - copied));
        out += prefix;
        out += hex[code >> 4];
        out += hex[code & 15];
        i += length;
        copied = i;
    }
    out.append(text.substr(copied));
}

std::string withControlsEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendWithControlsEscaped(out, text);
    return out;
}

void writeStandardError(std::string_view text) {
    // A short write (a pipe near full) is finished rather than dropped.
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are tried again; any
            // other error drops the rest silently.
            if (errno == EINTR) continue;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::vector<std::string> splitPieces(std::string_view text, char separator) { return pieces(text, separator, true); }

std::vector<std::string> nonEmptyPieces(std::string_view text, char separator) {
    return pieces(text, separator, false);
}

// Reports the first position where mine departs from other, with the entry of mine: {a, b} against
// {a} gives index 1 and "b". Further entries in other alone are no difference.
std::optional<Difference> getDiff(const std::vector<std::string>& mine, const std::vector<std::string>& other) {
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (i >= other.size() || other[i] != mine[i]) return Difference{i, mine[i]};
    return std::nullopt;
}

std::optional<std::string> tpxIndex(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    std::string prefix(text.substr(0, 4));
    for (char& c : prefix)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // signedValue only checks the last four characters here; the result copies them as text, so
    // "tpx-0050" gives "TPX-0050" with its zeros.
    if (prefix != "TPX-" || !signedValue(text.substr(4))) return std::nullopt;
    return "TPX-" + std::string(text.substr(4));
}

std::string byteSizeText(std::size_t bytes) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    constexpr std::size_t gibibyte = std::size_t{1} << 30;
    // A larger unit is used only when it divides evenly, so the text is exact: 1536 MiB stays
    // "1536 MiB" and 1500 stays "1500 bytes".
    if (bytes >= gibibyte && bytes % gibibyte == 0) return std::to_string(bytes / gibibyte) + " GiB";
    if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace vexo
