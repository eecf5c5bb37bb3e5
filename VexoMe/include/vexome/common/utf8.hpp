#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// Whether a byte continues a UTF-8 sequence (10xxxxxx) rather than starting a character.
constexpr bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when there is none: a
// byte that starts no sequence, a sequence cut off by the end of the text, an overlong form, a
// surrogate or a code point above U+10FFFF.
constexpr std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const std::size_t left = text.size() - at;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const auto continued = [&](std::size_t length) {
        if (left < length) return false;
        for (std::size_t i = 1; i < length; ++i)
            if (!isUtf8Continuation(text[at + i])) return false;
        return true;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return continued(2) ? 2 : 0;
    if (lead < 0xF0) {
        if (!continued(3) || (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)) return 0;
        return 3;
    }
    if (lead < 0xF5) {
        if (!continued(4) || (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

// One code point decoded at `at`, and its length in bytes. Nothing when the bytes there are not
// a whole, well-formed sequence (the end of the text included).
struct DecodedCodePoint {
    char32_t value;
    std::size_t length;
};
constexpr std::optional<DecodedCodePoint> decodeUtf8At(std::string_view text, std::size_t at) {
    const std::size_t length = utf8SequenceLength(text, at);
    if (length == 0) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return DecodedCodePoint{lead, 1};
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    return DecodedCodePoint{value, length};
}

// Whether the whole text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

// The UTF-8 bytes of a Unicode scalar value: writes one to four bytes, returns how many.
constexpr std::size_t encodeUtf8(char32_t scalar, char* bytes) {
    const auto byte = [](std::uint32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); };
    const auto code = static_cast<std::uint32_t>(scalar);
    if (code < 0x80) {
        bytes[0] = byte(code);
        return 1;
    }
    if (code < 0x800) {
        bytes[0] = byte(0xC0 | (code >> 6));
        bytes[1] = byte(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        bytes[0] = byte(0xE0 | (code >> 12));
        bytes[1] = byte(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = byte(0x80 | (code & 0x3F));
        return 3;
    }
    bytes[0] = byte(0xF0 | (code >> 18));
    bytes[1] = byte(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = byte(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = byte(0x80 | (code & 0x3F));
    return 4;
}

inline void appendUtf8(std::string& out, char32_t scalar) {
    char bytes[4];
    out.append(bytes, encodeUtf8(scalar, bytes));
}

// The text with every byte that starts no well-formed sequence replaced by U+FFFD, so that a
// broken or cut sequence becomes as many replacements as it has bytes.
std::string withInvalidUtf8Replaced(std::string_view bytes);

} // namespace vexo
