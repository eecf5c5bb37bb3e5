#pragma once

#include <array>
#include <concepts>
#include <type_traits>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vexo {

// One case of a code enumeration: the case name as declared, the code the service uses and,
// where the service documents one, its meaning.
template <class E>
struct CodeEntry {
    E value;
    std::string_view name;
    std::string_view code;
    std::string_view description = {};
};

// The one table of an enumeration, used both ways. A numeric table's codes are decimal texts
// that JSON carries as numbers.
template <class E, std::size_t N>
struct CodeTable {
    std::string_view typeName;
    std::array<CodeEntry<E>, N> entries;
    bool numeric = false;
};

// An enumeration is coded when a `codeTable(E)` function is found for it by argument-dependent
// look-up, declared beside the enumeration:
//   enum class YesNo { yes, no };
//   constexpr auto codeTable(YesNo) { return vexo::makeCodeTable<YesNo>("YesNo", {{...}}); }
template <class E>
concept Coded = std::is_enum_v<E> && requires(E e) { codeTable(e).entries; };

template <class E, std::size_t N>
constexpr CodeTable<E, N> makeCodeTable(std::string_view typeName, const CodeEntry<E> (&entries)[N],
                                        bool numeric = false) {
    CodeTable<E, N> table{typeName, {}, numeric};
    for (std::size_t i = 0; i < N; ++i) table.entries[i] = entries[i];
    return table;
}

template <Coded E>
inline constexpr auto codeTableOf = codeTable(E{});

template <Coded E>
constexpr std::string_view codeOf(E value) {
    for (const auto& entry : codeTableOf<E>.entries)
        if (entry.value == value) return entry.code;
    return {};
}

template <Coded E>
constexpr std::string_view caseNameOf(E value) {
    for (const auto& entry : codeTableOf<E>.entries)
        if (entry.value == value) return entry.name;
    return {};
}

template <Coded E>
constexpr std::string_view descriptionOf(E value) {
    for (const auto& entry : codeTableOf<E>.entries)
        if (entry.value == value) return entry.description;
    return {};
}

// Exact match: case and blanks count, so " " and "" are different codes.
template <Coded E>
constexpr std::optional<E> fromCode(std::string_view code) {
    for (const auto& entry : codeTableOf<E>.entries)
        if (entry.code == code) return entry.value;
    return std::nullopt;
}

template <Coded E>
constexpr std::optional<E> fromCaseName(std::string_view name) {
    for (const auto& entry : codeTableOf<E>.entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

} // namespace vexo
