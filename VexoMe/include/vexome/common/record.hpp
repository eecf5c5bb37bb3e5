#pragma once

// One declaration per record. A record lists its fields once, inside the struct:
//
//   struct OutputPrice {
//       std::string stockBusinessDate;
//       std::optional<std::string> note;
//       YesNo partitionModifiable{};
//       VEXO_RECORD(OutputPrice, "MinutePriceResult.OutputPrice",
//           VEXO_FIELD(stockBusinessDate, "stck_bsop_date"),
//           VEXO_FIELD(note, "note").decodedWith(&cleanText),
//           VEXO_FIELD(partitionModifiable, "mod_yn"))
//   };
//
// and from that list come strict JSON decoding and encoding, the CSV header, the CSV row,
// construction from a CSV row and the printed form.
//
// A record can take over the whole field list of another record with VEXO_FLATTEN(member): the
// member's own fields then stand inline in its place, in JSON, in the CSV row and header and in
// the printed form, as if they had been declared there. `.keyedByName()` makes them use their
// field names as JSON keys instead of their own keys.

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "vexome/common/codes.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/text.hpp"

namespace vexo {

using Json = nlohmann::json;

// Cleans a text value as it is decoded from JSON (for example "1,234" to "1234").
using TextFilter = std::string (*)(std::string_view);

template <class R, class M>
struct Field {
    std::string_view name; // the field name: CSV header cell and printed label
    std::string_view key;  // the JSON key, matched exactly as written
    M R::*member;
    TextFilter onDecode = nullptr;
    bool secret = false; // printed as "<hidden>", so a printed record never shows it

    constexpr Field decodedWith(TextFilter filter) const {
        Field copy = *this;
        copy.onDecode = filter;
        return copy;
    }
    constexpr Field hidden() const {
        Field copy = *this;
        copy.secret = true;
        return copy;
    }
};

template <class R, class M>
constexpr Field<R, M> field(std::string_view name, std::string_view key, M R::*member) {
    return Field<R, M>{name, key, member, nullptr, false};
}

// A member of record type whose fields stand inline, in its place, as fields of the outer record.
template <class R, class S>
struct FlatField {
    S R::*member;
    bool namesAsKeys = false; // the inlined fields take their field names as JSON keys

    constexpr FlatField keyedByName() const {
        FlatField copy = *this;
        copy.namesAsKeys = true;
        return copy;
    }
};

template <class R, class S>
constexpr FlatField<R, S> flattened(S R::*member) {
    return FlatField<R, S>{member, false};
}

// The field descriptions of a record: a flat aggregate, much lighter on the compiler than a
// tuple for records of dozens of fields.
template <std::size_t I, class F>
struct FieldSlot {
    F field;
};

template <class Indices, class... F>
struct FieldListOf;

template <std::size_t... I, class... F>
struct FieldListOf<std::index_sequence<I...>, F...> : FieldSlot<I, F>... {
    static constexpr std::size_t size = sizeof...(F);
    constexpr explicit FieldListOf(const F&... fields) : FieldSlot<I, F>{fields}... {}
    template <class V>
    [[gnu::always_inline]] constexpr void apply(V&& visit) const {
        visit(static_cast<const FieldSlot<I, F>&>(*this).field...);
    }
};

template <class... F>
using FieldList = FieldListOf<std::index_sequence_for<F...>, F...>;

// The description of the field at a position of a field list.
template <std::size_t I, class F>
constexpr const F& fieldAt(const FieldSlot<I, F>& slot) {
    return slot.field;
}

template <class... F>
constexpr FieldList<F...> makeFieldList(const F&... fields) {
    return FieldList<F...>(fields...);
}

#define VEXO_RECORD(Type, printedName, ...)                                                                     \
    static constexpr std::string_view typeName = printedName;                                                  \
    static constexpr auto fields() {                                                                           \
        using Self = Type;                                                                                     \
        return ::vexo::makeFieldList(__VA_ARGS__);                                                                        \
    }

#define VEXO_FIELD(member, key) ::vexo::field(#member, key, &Self::member)
#define VEXO_FLATTEN(member) ::vexo::flattened(&Self::member)

template <class R>
concept Record = requires {
    R::fields();
    { R::typeName } -> std::convertible_to<std::string_view>;
};

template <Record R>
inline constexpr auto fieldsOf = R::fields();

template <class F>
struct LeafFieldCount : std::integral_constant<std::size_t, 1> {};
template <class Fields>
struct LeafFieldCountOf;
template <class Indices, class... F>
struct LeafFieldCountOf<FieldListOf<Indices, F...>> : std::integral_constant<std::size_t, (LeafFieldCount<F>::value + ... + 0)> {};
template <class R, class S>
struct LeafFieldCount<FlatField<R, S>> : LeafFieldCountOf<decltype(S::fields())> {};

// The number of fields, those of flattened members counted one by one: the number of CSV cells.
template <Record R>
inline constexpr std::size_t fieldCount = LeafFieldCountOf<std::remove_cv_t<decltype(fieldsOf<R>)>>::value;

// Visits the description of every field in declaration order. The fields of a flattened member
// are visited in its place; their `member` belongs to the flattened record's type.
template <Record R, class F>
constexpr void forEachField(F&& visit);

template <class F, class V>
constexpr void visitFieldOf(const F& field, V& visit) {
    visit(field);
}
template <class R, class S, class V>
constexpr void visitFieldOf(const FlatField<R, S>&, V& visit) {
    forEachField<S>(visit);
}

template <Record R, class F>
constexpr void forEachField(F&& visit) {
    fieldsOf<R>.apply([&](const auto&... fields) { (visitFieldOf(fields, visit), ...); });
}

// Visits every field with its value in `record` (an R, const or not) and its JSON key, in
// declaration order, the fields of flattened members in their place.
template <Record R, class Rec, class V>
constexpr void forEachMember(Rec& record, V&& visit, bool namesAsKeys = false);

// Inlined so that a whole record's fields become one straight run of code instead of one call
// per field.
template <class Rec, class R, class M, class V>
[[gnu::always_inline]] constexpr void visitMemberOf(Rec& record, const Field<R, M>& field, V& visit,
                                                    bool namesAsKeys) {
    visit(field, record.*(field.member), namesAsKeys ? field.name : field.key);
}
template <class Rec, class R, class S, class V>
constexpr void visitMemberOf(Rec& record, const FlatField<R, S>& field, V& visit, bool namesAsKeys) {
    static_assert(Record<S>, "only a record can be flattened");
    forEachMember<S>(record.*(field.member), visit, namesAsKeys || field.namesAsKeys);
}

template <Record R, class Rec, class V>
constexpr void forEachMember(Rec& record, V&& visit, bool namesAsKeys) {
    static_assert(std::same_as<std::remove_const_t<Rec>, R>);
    fieldsOf<R>.apply([&](const auto&... fields) { (visitMemberOf(record, fields, visit, namesAsKeys), ...); });
}

// ---------------------------------------------------------------------------------------------
// Key paths for decoding errors, built only when an error is raised.

struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;
    std::ptrdiff_t index = -1;

    std::string text() const;
};

inline std::string pathText(const JsonPath* path) { return path ? path->text() : std::string(); }

[[noreturn]] void throwKeyNotFound(const JsonPath* path);
[[noreturn]] void throwValueNotFound(const JsonPath* path, std::string_view expected);
[[noreturn]] void throwTypeMismatch(const JsonPath* path, std::string_view expected);
[[noreturn]] void throwUnknownCode(const JsonPath* path, std::string_view enumName);
[[noreturn]] void throwInvalidJson();

// ---------------------------------------------------------------------------------------------
// How one member type travels through JSON, CSV cells and the printed form.

template <class T>
struct Codec;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <>
struct Codec<std::string> {
    static std::string fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_string()) throwTypeMismatch(path, "text");
        return json.get_ref<const std::string&>();
    }
    static Json toJson(const std::string& value) { return value; }
    static std::string toCell(const std::string& value) { return valueToString(value); }
    static void appendCell(const std::string& value, std::string& out) { vexo::appendCell(out, value); }
    static std::string fromCell(std::string_view cell, const JsonPath*) { return std::string(cell); }
    static std::string printed(const std::string& value) { return vexo::quoted(value); }
};

template <std::integral I>
    requires(!std::same_as<I, bool>)
struct Codec<I> {
    static I fromJson(const Json& json, const JsonPath* path) {
        if (json.is_number_unsigned()) return checked(json.get<std::uint64_t>(), path);
        if (json.is_number_integer()) return checked(json.get<std::int64_t>(), path);
        if (json.is_number_float()) {
            // A whole number written with a fraction (3.0) still reads as an integer.
            double number = json.get<double>();
            if (number >= -9.2e18 && number <= 9.2e18 && static_cast<double>(static_cast<std::int64_t>(number)) == number)
                return checked(static_cast<std::int64_t>(number), path);
        }
        throwTypeMismatch(path, "integer");
    }
    static Json toJson(I value) { return value; }
    static std::string toCell(I value) { return std::to_string(value); }
    static I fromCell(std::string_view cell, const JsonPath* path) {
        I value{};
        auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (error != std::errc() || end != cell.data() + cell.size()) throwTypeMismatch(path, "integer");
        return value;
    }
    static std::string printed(I value) { return std::to_string(value); }

private:
    template <class N>
    static I checked(N number, const JsonPath* path) {
        if (!std::in_range<I>(number)) throwTypeMismatch(path, "integer in range");
        return static_cast<I>(number);
    }
};

template <>
struct Codec<double> {
    static double fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_number()) throwTypeMismatch(path, "number");
        return json.get<double>();
    }
    static Json toJson(double value) { return value; }
    static std::string toCell(double value) { return shortestText(value); }
    static double fromCell(std::string_view cell, const JsonPath* path);
    static std::string printed(double value) { return shortestText(value); }
};

template <>
struct Codec<bool> {
    static bool fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_boolean()) throwTypeMismatch(path, "boolean");
        return json.get<bool>();
    }
    static Json toJson(bool value) { return value; }
    static std::string toCell(bool value) { return value ? "true" : "false"; }
    static bool fromCell(std::string_view cell, const JsonPath* path) {
        if (cell == "true") return true;
        if (cell == "false") return false;
        throwTypeMismatch(path, "boolean");
    }
    static std::string printed(bool value) { return value ? "true" : "false"; }
};

template <Coded E>
struct Codec<E> {
    static E fromJson(const Json& json, const JsonPath* path) {
        if constexpr (codeTableOf<E>.numeric) {
            if (!json.is_number_integer()) throwTypeMismatch(path, "integer code");
            return fromCell(std::to_string(json.get<std::int64_t>()), path);
        } else {
            if (!json.is_string()) throwTypeMismatch(path, "text code");
            return fromCell(json.get_ref<const std::string&>(), path);
        }
    }
    static Json toJson(E value) {
        if constexpr (codeTableOf<E>.numeric) return std::stoll(std::string(codeOf(value)));
        else return std::string(codeOf(value));
    }
    static std::string toCell(E value) { return valueToString(codeOf(value)); }
    static E fromCell(std::string_view cell, const JsonPath* path) {
        if (auto value = fromCode<E>(cell)) return *value;
        throwUnknownCode(path, codeTableOf<E>.typeName);
    }
    static std::string printed(E value) { return std::string(caseNameOf(value)); }
};

// Appends the CSV cell of a value, without a temporary where the codec can.
template <class M>
void appendCellOf(const M& value, std::string& out) {
    if constexpr (requires { Codec<M>::appendCell(value, out); }) Codec<M>::appendCell(value, out);
    else out += Codec<M>::toCell(value);
}

template <class T>
struct Codec<std::optional<T>> {
    static Json toJson(const std::optional<T>& value) { return value ? Codec<T>::toJson(*value) : Json(); }
    static std::string toCell(const std::optional<T>& value) {
        return value ? Codec<T>::toCell(*value) : std::string();
    }
    static void appendCell(const std::optional<T>& value, std::string& out) {
        if (value) appendCellOf(*value, out);
    }
    // A stored optional text is always present after reading (an empty cell is empty text);
    // other optional values read an empty cell as absent.
    static std::optional<T> fromCell(std::string_view cell, const JsonPath* path) {
        if constexpr (!std::same_as<T, std::string>) {
            if (cell.empty()) return std::nullopt;
        }
        return Codec<T>::fromCell(cell, path);
    }
    static std::string printed(const std::optional<T>& value) {
        return value ? "Optional(" + Codec<T>::printed(*value) + ")" : "nil";
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::vector<T> fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_array()) throwTypeMismatch(path, "list");
        std::vector<T> values;
        values.reserve(json.size());
        std::ptrdiff_t index = 0;
        for (const auto& element : json) {
            JsonPath here{path, {}, index++};
            if (element.is_null()) {
                if constexpr (IsOptional<T>::value) {
                    values.emplace_back();
                    continue;
                } else {
                    throwValueNotFound(&here, "element");
                }
            }
            if constexpr (IsOptional<T>::value) values.emplace_back(Codec<typename T::value_type>::fromJson(element, &here));
            else values.push_back(Codec<T>::fromJson(element, &here));
        }
        return values;
    }
    static Json toJson(const std::vector<T>& values) {
        Json array = Json::array();
        for (const auto& value : values) array.push_back(Codec<T>::toJson(value));
        return array;
    }
    static std::string printed(const std::vector<T>& values) {
        std::string text = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) text += ", ";
            text += Codec<T>::printed(values[i]);
        }
        return text + "]";
    }
    static std::string toCell(const std::vector<T>& values) { return valueToString(printed(values)); }
};

template <class T>
concept JsonValue = requires(const Json& json, const JsonPath* path) { Codec<T>::fromJson(json, path); };

// ---------------------------------------------------------------------------------------------
// Records.

template <class M, class F>
void decodeMember(M& target, const F& field, std::string_view key, const Json& object, const JsonPath* parent) {
    JsonPath here{parent, key};
    auto found = object.find(key);
    constexpr bool optional = IsOptional<M>::value;
    if (found == object.end() || found->is_null()) {
        if constexpr (optional) {
            target.reset();
            return;
        } else {
            if (found == object.end()) throwKeyNotFound(&here);
            throwValueNotFound(&here, field.name);
        }
    }
    if constexpr (optional) {
        using Inner = typename M::value_type;
        target = Codec<Inner>::fromJson(*found, &here);
        if constexpr (std::same_as<Inner, std::string>)
            if (field.onDecode) *target = field.onDecode(*target);
    } else {
        target = Codec<M>::fromJson(*found, &here);
        if constexpr (std::same_as<M, std::string>)
            if (field.onDecode) target = field.onDecode(target);
    }
}

template <class M, class F>
void decodeMember(M& target, const F& field, const Json& object, const JsonPath* parent) {
    decodeMember(target, field, field.key, object, parent);
}

template <Record R>
struct Codec<R> {
    static R fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_object()) throwTypeMismatch(path, "object");
        R record{};
        forEachMember<R>(record, [&](const auto& field, auto& value, std::string_view key) {
            decodeMember(value, field, key, json, path);
        });
        return record;
    }
    static Json toJson(const R& record) {
        Json object = Json::object();
        forEachMember<R>(record, [&](const auto&, const auto& value, std::string_view key) {
            using M = std::remove_cvref_t<decltype(value)>;
            if constexpr (IsOptional<M>::value) {
                if (!value) return;
            }
            object[std::string(key)] = Codec<M>::toJson(value);
        });
        return object;
    }
    static std::string printed(const R& record) {
        std::string text(R::typeName);
        text += '(';
        bool first = true;
        forEachMember<R>(record, [&](const auto& field, const auto& value, std::string_view) {
            using M = std::remove_cvref_t<decltype(value)>;
            if (!first) text += ", ";
            first = false;
            text += field.name;
            text += ": ";
            text += field.secret ? std::string("<hidden>") : Codec<M>::printed(value);
        });
        return text + ')';
    }
    static std::string toCell(const R& record) { return valueToString(printed(record)); }
};

// Strict decoding of a whole answer. The error text names the key path and never quotes
// the content.
template <JsonValue T>
T decodeJson(const Json& json) {
    return Codec<T>::fromJson(json, nullptr);
}

template <JsonValue T>
T decodeJson(std::string_view bytes) {
    Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) throwInvalidJson();
    return decodeJson<T>(json);
}

template <Record R>
Json encodeJson(const R& record) {
    return Codec<R>::toJson(record);
}

// The printed form: type name, then each field's name and value.
template <Record R>
std::string describe(const R& record) {
    return Codec<R>::printed(record);
}

template <Record R>
std::string valueToString(const R& record) {
    return valueToString(describe(record));
}

// ---------------------------------------------------------------------------------------------
// CSV rows.

template <Record R>
std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    names.reserve(fieldCount<R>);
    forEachField<R>([&](const auto& field) { names.emplace_back(field.name); });
    return names;
}

// The cells of one row, each rendered by valueToString.
template <Record R>
std::vector<std::string> rowCells(const R& record) {
    std::vector<std::string> cells;
    cells.reserve(fieldCount<R>);
    forEachMember<R>(record, [&](const auto&, const auto& value, std::string_view) {
        using M = std::remove_cvref_t<decltype(value)>;
        cells.push_back(Codec<M>::toCell(value));
    });
    return cells;
}

// Appends the row's cells joined by "," (no line end).
template <Record R>
void appendRow(const R& record, std::string& out) {
    bool first = true;
    forEachMember<R>(record, [&](const auto&, const auto& value, std::string_view) {
        using M = std::remove_cvref_t<decltype(value)>;
        if (!first) out += ',';
        first = false;
        appendCellOf<M>(value, out);
    });
}

template <class M>
concept CellValue = requires(std::string_view cell, const JsonPath* path) { Codec<M>::fromCell(cell, path); };

// Fills a record from the cells of one CSV line, taken by position in declaration order:
// `nextCell()` gives them one by one.
template <Record R, class NextCell>
void fillFromCells(R& record, NextCell&& nextCell) {
    forEachMember<R>(record, [&](const auto& field, auto& value, std::string_view) {
        using M = std::remove_cvref_t<decltype(value)>;
        static_assert(CellValue<M>, "a CSV row record holds only plain values");
        const std::string_view cell = nextCell();
        if constexpr (std::same_as<M, std::string>) value.assign(cell);
        else if constexpr (std::same_as<M, std::optional<std::string>>) value.emplace(cell);
        else {
            JsonPath here{nullptr, field.name};
            value = Codec<M>::fromCell(cell, &here);
        }
    });
}

// Builds a record from the cells of one CSV line. `source` is the line's text, used only in
// the error.
template <Record R>
R fromRow(std::span<const std::string_view> cells, std::string_view source) {
    if (cells.size() != fieldCount<R>)
        throw GeneralError::incorrectArrayItems(std::string(source), static_cast<std::int64_t>(cells.size()),
                                                static_cast<std::int64_t>(fieldCount<R>));
    R record{};
    const std::string_view* next = cells.data();
    fillFromCells(record, [&] { return *next++; });
    return record;
}

template <Record R>
R fromRow(const std::vector<std::string>& cells, std::string_view source) {
    std::vector<std::string_view> views(cells.begin(), cells.end());
    return fromRow<R>(std::span<const std::string_view>(views), source);
}

} // namespace vexo
