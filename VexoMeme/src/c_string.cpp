/*
 * Copies text into an owned, NUL-terminated buffer.
 */
#include "vexomeme/c_string.hpp"

#include <cstring>

namespace vexo {

CString::CString(std::string_view text)
    : bytes_(std::make_unique<char[]>(text.size() + 1)), size_(static_cast<std::int64_t>(text.size()) + 1) {
    // An empty view may hold null, which memcpy must not get.
    if (!text.empty()) std::memcpy(bytes_.get(), text.data(), text.size());
    bytes_[text.size()] = '\0';
}

} // namespace vexo
