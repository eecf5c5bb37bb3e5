#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// Turns bytes in the named IANA character set into UTF-8; nothing when the name is unknown or
// the bytes are not valid in it. EUC-KR is read as CP949, its superset, so that syllables only
// CP949 holds are not lost.
std::optional<std::string> decodeCharset(std::string_view bytes, std::string_view charsetName);

} // namespace vexo
