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
// look-up, declared beside the enumeration (as YesNo's is, at the end of this file).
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

template <Coded E, class Match>
constexpr const CodeEntry<E>* findEntry(Match matches) {
    for (const auto& entry : codeTableOf<E>.entries)
        if (matches(entry)) return &entry;
    return nullptr;
}

template <Coded E>
constexpr const CodeEntry<E>* entryOf(E value) {
    return findEntry<E>([value](const auto& entry) { return entry.value == value; });
}

template <Coded E>
constexpr std::string_view codeOf(E value) {
    const auto* entry = entryOf(value);
    return entry ? entry->code : std::string_view();
}

template <Coded E>
constexpr std::string_view caseNameOf(E value) {
    const auto* entry = entryOf(value);
    return entry ? entry->name : std::string_view();
}

template <Coded E>
constexpr std::string_view descriptionOf(E value) {
    const auto* entry = entryOf(value);
    return entry ? entry->description : std::string_view();
}

// Exact match: case and blanks count, so " " and "" are different codes.
template <Coded E>
constexpr std::optional<E> fromCode(std::string_view code) {
    const auto* entry = findEntry<E>([code](const auto& candidate) { return candidate.code == code; });
    return entry ? std::optional<E>(entry->value) : std::nullopt;
}

template <Coded E>
constexpr std::optional<E> fromCaseName(std::string_view name) {
    const auto* entry = findEntry<E>([name](const auto& candidate) { return candidate.name == name; });
    return entry ? std::optional<E>(entry->value) : std::nullopt;
}

// The Y/N flag of the broker's answers, whatever the service; an absent flag is an empty text.
enum class YesNo { undefined, yes, no };

constexpr auto codeTable(YesNo) {
    using E = YesNo;
    return makeCodeTable<E>("YesNo", {
        {E::undefined, "undefined", ""},
        {E::yes, "yes", "Y"},
        {E::no, "no", "N"},
    });
}

} // namespace vexo
