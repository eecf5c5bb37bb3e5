#pragma once

// The form in which the console shows a result record: its own type name (without the names
// of the types it is nested in), then every field as "name: value" in declaration order. Texts
// stand in double quotes, a coded value as its type name, a point and its case.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vexome/common/record.hpp"

namespace vexo {

template <class M>
std::string renderedValue(const M& value);

template <Record R>
std::string renderRecord(const R& record) {
    std::string_view name = R::typeName;
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    std::string text(name);
    text += '(';
    bool first = true;
    forEachMember<R>(record, [&](const auto& field, const auto& value, std::string_view) {
        if (!first) text += ", ";
        first = false;
        text += field.name;
        text += ": ";
        text += field.secret ? std::string("<hidden>") : renderedValue(value);
    });
    return text + ')';
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class M>
std::string renderedValue(const M& value) {
    if constexpr (Coded<M>) {
        return std::string(codeTableOf<M>.typeName) + "." + std::string(caseNameOf(value));
    } else if constexpr (Record<M>) {
        return renderRecord(value);
    } else if constexpr (IsOptional<M>::value) {
        return value ? "Optional(" + renderedValue(*value) + ")" : std::string("nil");
    } else if constexpr (IsList<M>::value) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) text += ", ";
            text += renderedValue(value[i]);
        }
        return text + "]";
    } else {
        return Codec<M>::printed(value);
    }
}

} // namespace vexo
