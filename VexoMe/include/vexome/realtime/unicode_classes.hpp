#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vexo {

// What the realtime text formats need of Unicode: whether a code point is a letter or number
// (general categories L, N), a mark (M), or neither.
enum class CodePointClass : std::uint8_t { other, letterOrNumber, mark };

CodePointClass classOf(char32_t codePoint);

// The bytes of the user-perceived character that starts at `at`: one code point and the marks
// that follow it ("\r\n" is one character too). A broken sequence counts as one byte.
std::size_t characterLength(std::string_view text, std::size_t at);

// The UTF-16 code units that the UTF-8 bytes stand for (four-byte sequences count two).
std::size_t utf16Length(std::string_view text);

} // namespace vexo
