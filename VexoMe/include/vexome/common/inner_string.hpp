#pragma once

// Cutting fields out of a page between fixed text markers, without parsing it as a tree.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexo {

// The first occurrence of `marker` starting at or after `from`; npos when there is none (or
// `from` is past the end).
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from);

struct InnerString {
    std::size_t after;     // just after the end marker
    std::string_view text; // between the markers, possibly empty; a slice of the searched text
};

// The text between the first `begin` at or after `startAt` and the first `end` after that
// begin; nothing when either marker is missing.
std::optional<InnerString> getInnerString(std::string_view text, std::string_view begin, std::string_view end,
                                          std::size_t startAt = 0);

} // namespace vexo
