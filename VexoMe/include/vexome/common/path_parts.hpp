#pragma once

#include <string>
#include <string_view>

#include "vexome/common/errors.hpp"

namespace vexo {

// The values that end up as a component of a file path in the data tree.
enum class PathPart { productNo, isin, indexCode, date };

std::string_view pathPartName(PathPart kind); // "product number", "ISIN", "index code", "date"

// A value that cannot be one component of a file path: it names the kind and the value.
class InvalidPathPartError : public Error {
public:
    InvalidPathPartError(PathPart kind, std::string value);
    PathPart kind() const noexcept { return kind_; }
    const std::string& value() const noexcept { return value_; }

private:
    PathPart kind_;
    std::string value_;
};

// True for a non-empty text of ASCII letters and digits (a date: digits only). Anything else
// ("/", "..", a blank, a control character, another script) could leave the folder it is meant
// for or name a different file on another system.
bool isPathPart(std::string_view value, PathPart kind);

// The value itself when isPathPart holds; InvalidPathPartError otherwise.
const std::string& requirePathPart(const std::string& value, PathPart kind);

} // namespace vexo
