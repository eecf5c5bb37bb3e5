#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexo {

// An optional sign and one or more ASCII digits, nothing else, within the signed 64-bit range.
// Leading zeros are fine ("0012" is 12); "1,000", "1.5", " 1" and "+" are not numbers.
std::optional<std::int64_t> decimalInteger(std::string_view text);

} // namespace vexo
