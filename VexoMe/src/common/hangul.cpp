/*
 * Joins single Hangul letters in UTF-8 text into whole syllables and passes other code points
 * through. The text is decoded in full, folded from left to right into the last code point kept,
 * then encoded again. Malformed UTF-8 comes back unchanged, since decoding gives up at the first
 * bad byte.
 */
#include "vexome/common/hangul.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "vexome/common/utf8.hpp"

namespace vexo {

namespace {

constexpr char32_t syllableBase = 0xAC00;
constexpr char32_t leadingBase = 0x1100;
constexpr char32_t vowelBase = 0x1161;
constexpr char32_t trailingBase = 0x11A7; // one before the first final consonant
constexpr char32_t leadingCount = 19;
constexpr char32_t vowelCount = 21;
constexpr char32_t trailingCount = 28; // "no final" included
constexpr char32_t syllableCount = leadingCount * vowelCount * trailingCount;

bool isLeading(char32_t c) { return c >= leadingBase && c < leadingBase + leadingCount; }
bool isVowel(char32_t c) { return c >= vowelBase && c < vowelBase + vowelCount; }
// The lower bound is exclusive because trailingBase itself means "no final" and is not a letter.
bool isTrailing(char32_t c) { return c > trailingBase && c < trailingBase + trailingCount; }
bool isOpenSyllable(char32_t c) {
    // Syllables come in runs of 28 per leading and vowel pair, and the first of each run has no
    // final. Only that one can still take a final.
    return c >= syllableBase && c < syllableBase + syllableCount && (c - syllableBase) % trailingCount == 0;
}

// The code points of well-formed UTF-8, else nothing.
std::optional<std::vector<char32_t>> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = decodeUtf8At(text, at);
        if (!decoded) return std::nullopt;
        points.push_back(decoded->value);
        at += decoded->length;
    }
    return points;
}

} // namespace

std::string composedHangul(std::string_view text) {
    const auto points = codePoints(text);
    if (!points) return std::string(text);
    std::vector<char32_t> composed;
    composed.reserve(points->size());
    for (const char32_t point : *points) {
        if (!composed.empty()) {
            char32_t& last = composed.back();
            if (isLeading(last) && isVowel(point)) {
                // U+1112 and U+1161 give 0xAC00 + (18 * 21 + 0) * 28 = 0xD558. A following U+11AB
                // then adds 4 and makes 0xD55C.
                last = syllableBase + ((last - leadingBase) * vowelCount + (point - vowelBase)) * trailingCount;
                continue;
            }
            if (isOpenSyllable(last) && isTrailing(point)) {
                last += point - trailingBase;
                continue;
            }
        }
        composed.push_back(point);
    }
    std::string out;
    out.reserve(text.size());
    for (const char32_t point : composed) appendUtf8(out, point);
    return out;
}

} // namespace vexo
