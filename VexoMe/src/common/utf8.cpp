#include "vexome/common/utf8.hpp"

#include <bit>

#include "vexome/common/byte_scan.hpp"

namespace vexo {

// Texts here are mostly ASCII: it is skipped a word at a time, straight to the next other byte.
bool isValidUtf8(std::string_view text) {
    constexpr std::uint64_t highBits = everyByte(0x80);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.size() - at >= 8) {
            const std::uint64_t high = loadWord(text.data() + at) & highBits;
            if (!high) {
                at += 8;
                continue;
            }
            at += static_cast<std::size_t>(std::countr_zero(high) >> 3);
        } else if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, at);
        if (!length) return false;
        at += length;
    }
    return true;
}

std::string withInvalidUtf8Replaced(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t copied = 0; // the bytes before this are in `text` already
    for (std::size_t at = 0; at < bytes.size();) {
        if (const std::size_t length = utf8SequenceLength(bytes, at)) {
            at += length;
            continue;
        }
        text.append(bytes.substr(copied, at - copied));
        text += "\xEF\xBF\xBD";
        copied = ++at;
    }
    text.append(bytes.substr(copied));
    return text;
}

} // namespace vexo
