#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// The text with its HTML character references replaced, in one pass: "&#x41;" / "&#X41;"
// (hexadecimal), "&#65;" (decimal) and named references such as "&amp;". Whatever does not
// decode stays as written; text a reference produced is never looked at again. An "&" takes
// everything up to the next ";" as its candidate; with no ";" after it the rest stays as it is.
std::string htmlDecoded(std::string_view text);

namespace html {

// One candidate, from "&" through ";": its character, or nothing.
std::optional<char32_t> decode(std::string_view candidate);
// The digits of a numeric reference in base 10 or 16: an unsigned 32-bit number (a leading "+"
// allowed; "-" only before zero) that is a Unicode scalar value. Zero gives NUL.
std::optional<char32_t> decodeNumeric(std::string_view digits, int base);

} // namespace html

} // namespace vexo
