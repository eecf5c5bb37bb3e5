#include "vexome/realtime/unicode_classes.hpp"

#include <algorithm>
#include <array>

namespace vexo {

namespace {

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
    const auto* found = std::upper_bound(std::begin(ranges), end, codePoint,
                                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    if (found == std::begin(ranges)) return CodePointClass::other;
    --found;
    return codePoint <= found->last ? found->kind : CodePointClass::other;
}

std::optional<DecodedCodePoint> decodeAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return DecodedCodePoint{lead, 1};
    std::size_t length;
    char32_t value;
    if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07;
    else return std::nullopt;
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return DecodedCodePoint{value, length};
}

std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto first = decodeAt(text, at);
    if (!first) return at < text.size() ? 1 : 0;
    std::size_t end = at + first->length;
    if (first->value == '\r' && end < text.size() && text[end] == '\n') return 2;
    while (const auto next = decodeAt(text, end)) {
        if (classOf(next->value) != CodePointClass::mark && next->value != 0x200D) break;
        end += next->length;
    }
    return end - at;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += (byte & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace vexo
