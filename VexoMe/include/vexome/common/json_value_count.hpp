#pragma once

#include <cstddef>
#include <string_view>

namespace vexo {

// True when a JSON parser could make more than `limit` values of the text, told before any of
// them is made. One linear pass counts what starts every value but the whole text's: a comma,
// or the first item after an opening bracket or brace, outside strings. Exact for valid JSON;
// for any other text a bound of what a parser makes of it before it fails.
bool holdsMoreJsonValuesThan(std::string_view text, std::size_t limit);

} // namespace vexo
