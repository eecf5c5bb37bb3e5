#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/codes.hpp"

namespace vexo {

// White space as the C locale has it: space, tab, line feed, carriage return, vertical tab, form
// feed.
constexpr bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool hasComma(std::string_view text);

// The text of one CSV cell. Commas (and line ends, which would split the row) are removed; a
// comma prints "There are comma in: " with the text on standard output.
std::string valueToString(std::string_view text);
// The same cell text, appended to `out`.
void appendCell(std::string& out, std::string_view text);
inline std::string valueToString(const std::string& text) { return valueToString(std::string_view(text)); }
inline std::string valueToString(const char* text) { return valueToString(std::string_view(text)); }
std::string valueToString(double value);
std::string valueToString(float value);
inline std::string valueToString(bool value) { return value ? "true" : "false"; }

template <std::integral I>
    requires(!std::same_as<I, bool>)
std::string valueToString(I value) {
    return std::to_string(value);
}

template <Coded E>
std::string valueToString(E value) {
    return valueToString(codeOf(value));
}

template <class T>
std::string valueToString(const std::optional<T>& value) {
    return value ? valueToString(*value) : std::string();
}

// The shortest decimal text that reads back as the same value; whole numbers keep ".0".
std::string shortestText(double value);
std::string shortestText(float value);

// A text as a quoted literal with escapes, as records and error payloads print it.
std::string quoted(std::string_view text);

// The text with every control character but the tab (C0, DEL, and the C1 code points U+0080 to
// U+009F, bytes C2 80 to C2 9F) written as "\u00XX", uppercase hex, so that text from outside can
// neither drive the terminal nor start a line of its own. Every byte that is part of no
// well-formed UTF-8 sequence is written as "\xNN", uppercase hex; the rest stays as it is. A
// backslash is no control character: escaping twice changes nothing more.
std::string withControlsEscaped(std::string_view text);
// The same text, appended to `out`.
void appendWithControlsEscaped(std::string& out, std::string_view text);

// The pieces of a text between the separators, in order. `splitPieces` keeps the empty ones
// ("a,,b" gives "a", "", "b"; an empty text one empty piece); `nonEmptyPieces` leaves them out,
// so that runs of separators count as one ("..a.b." gives "a", "b").
std::vector<std::string> splitPieces(std::string_view text, char separator);
std::vector<std::string> nonEmptyPieces(std::string_view text, char separator);

// A size for a message: "64 MiB" or "1 GiB" when it is a whole number of them, else "17 bytes".
std::string byteSizeText(std::size_t bytes);

// The textual form that printing a value gives.
inline std::string printedForm(std::string_view text) { return std::string(text); }
inline std::string printedForm(const char* text) { return text; }
inline std::string printedForm(const std::string& text) { return text; }
inline std::string printedForm(double value) { return shortestText(value); }
template <std::integral I>
std::string printedForm(I value) {
    if constexpr (std::same_as<I, bool>) return value ? "true" : "false";
    else return std::to_string(value);
}

void writeStandardError(std::string_view text);

// Writes each value as "*" and its printed form, joined by the separator, as one line on
// standard error in one write, its control characters escaped as printLine escapes them.
template <class... Values>
void printError(const Values&... values) {
    std::string line;
    bool first = true;
    ((line += (first ? "*" : " *"), appendWithControlsEscaped(line, printedForm(values)), first = false), ...);
    line += '\n';
    writeStandardError(line);
}

// Position-by-position comparison: the first index where `mine` holds a text that `other`
// lacks or holds differently, with that text; nothing when `other` starts with all of `mine`.
struct Difference {
    std::size_t index;
    std::string text;
};
std::optional<Difference> getDiff(const std::vector<std::string>& mine, const std::vector<std::string>& other);

// "TPX-" and four digits (sign allowed) when the text is exactly 8 bytes of that form.
std::optional<std::string> tpxIndex(std::string_view text);

} // namespace vexo
