/*
 * Checks a value before it is used in a path: a date must be a non-empty run of ASCII digits, the
 * other kinds one of ASCII letters and digits. requirePathPart throws an error holding the kind
 * and the value, or returns its argument, so it can wrap a value in place.
 */
#include "vexome/common/path_parts.hpp"

#include <algorithm>

namespace vexo {

std::string_view pathPartName(PathPart kind) {
    switch (kind) {
    case PathPart::productNo: return "product number";
    case PathPart::isin: return "ISIN";
    case PathPart::indexCode: return "index code";
    case PathPart::date: return "date";
    }
    return "path part";
}

InvalidPathPartError::InvalidPathPartError(PathPart kind, std::string value)
    : Error(caseText("invalidPathPart", {std::string(pathPartName(kind)), value})), kind_(kind),
      value_(std::move(value)) {}

namespace {

// Locale-independent, so that a setting of the machine cannot widen what is accepted.
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetterOrDigit(char c) { return isAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

bool isPathPart(std::string_view value, PathPart kind) {
    if (value.empty()) return false;
    if (kind == PathPart::date) return std::all_of(value.begin(), value.end(), isAsciiDigit);
    // Neither set holds "/", "." or "%", so an accepted value cannot add a path segment.
    return std::all_of(value.begin(), value.end(), isAsciiLetterOrDigit);
}

const std::string& requirePathPart(const std::string& value, PathPart kind) {
    if (!isPathPart(value, kind)) throw InvalidPathPartError(kind, value);
    return value;
}

} // namespace vexo
