/*
 * Classifies code points and measures text in user-perceived characters and in UTF-16 units.
 * classOf answers ASCII directly and searches a range table for the rest; characterLength uses it
 * to find the marks that belong to the character before them.
 */
#include "vexome/realtime/unicode_classes.hpp"

#include <algorithm>

#include "vexome/common/utf8.hpp"

namespace vexo {

namespace {

// Both ends are inclusive. The search in classOf needs the table sorted by first and its ranges
// free of overlap.
struct CodePointRange {
    char32_t first;
    char32_t last;
    CodePointClass kind;
};

constexpr CodePointRange ranges[] = {
#include "unicode_classes_table.inc"
};

} // namespace

CodePointClass classOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        const bool alnum = (codePoint >= '0' && codePoint <= '9') || (codePoint >= 'A' && codePoint <= 'Z') ||
                           (codePoint >= 'a' && codePoint <= 'z');
        return alnum ? CodePointClass::letterOrNumber : CodePointClass::other;
    }
    const auto* end = std::end(ranges);
    // Finds the first range that starts after the code point, so only the range before it can hold
    // the code point. A gap between ranges gives other.
    const auto* found = std::upper_bound(std::begin(ranges), end, codePoint,
                                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    if (found == std::begin(ranges)) return CodePointClass::other;
    --found;
    return codePoint <= found->last ? found->kind : CodePointClass::other;
}

std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto first = decodeUtf8At(text, at);
    // An undecodable byte counts as a character of one byte, so stepping through broken text still
    // advances.
    if (!first) return at < text.size() ? 1 : 0;
    std::size_t end = at + first->length;
    if (first->value == '\r' && end < text.size() && text[end] == '\n') return 2;
    while (const auto next = decodeUtf8At(text, end)) {
        // Marks and the zero width joiner extend the character: "e" with U+0301 is 1 + 2 = 3
        // bytes.
        if (classOf(next->value) != CodePointClass::mark && next->value != 0x200D) break;
        end += next->length;
    }
    return end - at;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char c : text)
        if (!isUtf8Continuation(c)) units += (static_cast<unsigned char>(c) & 0xF8) == 0xF0 ? 2 : 1;
    return units;
}

} // namespace vexo
