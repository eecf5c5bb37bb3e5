#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace vexo {

// A heap copy of a text as NUL-terminated UTF-8, freed with the object.
class CString {
public:
    explicit CString(std::string_view text);

    char* mutableString() { return bytes_.get(); }
    const char* cstring() const { return bytes_.get(); }
    // The byte count with the terminating NUL.
    std::int64_t size() const { return size_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::int64_t size_;
};

} // namespace vexo
