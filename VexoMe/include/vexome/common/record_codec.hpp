/*
 * Converts records to and from JSON, CSV rows and a printed form. RecordCodec and LenientCodec
 * walk a record's members in declaration order and hand each value to the Codec chosen at compile
 * time by the member's type; a nested record leads back to RecordCodec, so the walk recurses
 * through lists and records. JSON is matched by key and CSV by position, which makes the
 * declaration order part of the CSV format. While decoding, a chain of JsonPath links on the stack
 * records where the walk stands, and failures are reported against it. The lenient variant accepts
 * missing required members and keeps one presence flag per member for writing the record out
 * again.
 */
#pragma once

// The definitions behind RecordCodec: included only by the sources that compile the codec of
// their records, each with one line per record:
//
//   VEXO_RECORD_CODEC(MinutePriceResult::OutputPrice);
//
// Every other file sees only the declarations in record.hpp, so a record's codec is compiled
// once, not in every file that uses the record. A type with a codec of its own specializes
// Codec<T> before the VEXO_RECORD_CODEC lines that need it.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "vexome/common/codes.hpp"
#include "vexome/common/csv_cells.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/json_values.hpp"
#include "vexome/common/record.hpp"
#include "vexome/common/text.hpp"

// The macros are variadic so that a type containing commas, such as a template with two arguments,
// arrives whole. No semicolon is included, so the line that uses the macro supplies it.
#define VEXO_RECORD_CODEC(...) template struct ::vexo::RecordCodec<__VA_ARGS__>
// The codec without its CSV members, for a record that is decoded, encoded and printed but never
// a row of a CSV table: the CSV members cost about a fifth of a codec's compile time. The extern
// form tells other sources that read this file where those members are compiled.
#define VEXO_RECORD_JSON_CODEC(...) VEXO_RECORD_JSON_CODEC_MEMBERS_(template, __VA_ARGS__)
#define VEXO_EXTERN_RECORD_JSON_CODEC(...) VEXO_RECORD_JSON_CODEC_MEMBERS_(extern template, __VA_ARGS__)
// Each line must match the declaration of its member exactly, because an explicit instantiation
// has to name an existing member. A JSON or printing member added to RecordCodec needs a line here
// too, or records using this form will have no compiled definition of it.
#define VEXO_RECORD_JSON_CODEC_MEMBERS_(instantiation, ...)                                                    \
    instantiation std::type_identity_t<__VA_ARGS__> vexo::RecordCodec<__VA_ARGS__>::fromJson(                  \
        const vexo::Json&, const vexo::JsonPath*);                                                             \
    instantiation std::type_identity_t<__VA_ARGS__> vexo::RecordCodec<__VA_ARGS__>::decode(std::string_view); \
    instantiation vexo::Json vexo::RecordCodec<__VA_ARGS__>::toJson(const __VA_ARGS__&);                       \
    instantiation std::string vexo::RecordCodec<__VA_ARGS__>::printed(const __VA_ARGS__&, vexo::PrintStyle);   \
    instantiation std::span<const std::string_view> vexo::RecordCodec<__VA_ARGS__>::names();                  \
    instantiation std::vector<std::string> vexo::RecordCodec<__VA_ARGS__>::symbols()
#define VEXO_LENIENT_CODEC(...) template struct ::vexo::LenientCodec<__VA_ARGS__>

namespace vexo {

// A null path stands for the root of the document and gives empty text.
inline std::string pathText(const JsonPath* path) { return path ? path->text() : std::string(); }

// These are marked noreturn so that a decoding function can end in one of them without returning a
// value.
[[noreturn]] void throwKeyNotFound(const JsonPath* path);
[[noreturn]] void throwValueNotFound(const JsonPath* path, std::string_view expected);
[[noreturn]] void throwTypeMismatch(const JsonPath* path, std::string_view expected);
[[noreturn]] void throwUnknownCode(const JsonPath* path, std::string_view enumName);
[[noreturn]] void throwInvalidJson();
// Fails with incorrectArrayItems, naming the line and its number of cells.
[[noreturn]] void throwCellCount(std::string_view line, std::size_t expected);

// The parsed JSON of a whole answer; fails with the decoding error of invalid JSON.
Json parsedJson(std::string_view bytes);


// ---------------------------------------------------------------------------------------------
// How one member type travels through JSON, CSV cells and the printed form.

template <class T>
struct Codec;

// Decides at compile time whether a missing or null value is acceptable: decodeMember and the list
// codec both branch on it.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <>
struct Codec<std::string> {
    static std::string fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_string()) throwTypeMismatch(path, "text");
        // The type test above must come first, since get_ref throws the library's own type error,
        // without our path, when the value is not text.
        return json.get_ref<const std::string&>();
    }
    static Json toJson(const std::string& value) { return jsonio::of(value); }
    static std::string toCell(const std::string& value) { return valueToString(value); }
    // The namespace must be spelled out: inside this struct the plain name finds the member
    // itself, which takes its arguments in the other order.
    static void appendCell(const std::string& value, std::string& out) { vexo::appendCell(out, value); }
    static std::string fromCell(std::string_view cell, const JsonPath*) { return std::string(cell); }
    static std::string printed(const std::string& value, PrintStyle) { return vexo::quoted(value); }
};

// bool also satisfies std::integral, so it is excluded here and handled by its own codec below.
template <std::integral I>
    requires(!std::same_as<I, bool>)
struct Codec<I> {
    static I fromJson(const Json& json, const JsonPath* path) {
        // Unsigned is tested first because the library's is_number_integer is true for unsigned
        // values as well. A number above the signed 64-bit range, such as 9223372036854775808,
        // would otherwise be read as signed.
        if (json.is_number_unsigned()) return checked(jsonio::unsignedOf(json), path);
        if (json.is_number_integer()) return checked(jsonio::signedOf(json), path);
        if (json.is_number_float()) {
            // A whole number written with a fraction (3.0) still reads as an integer.
            double number = jsonio::numberOf(json);
            // The range test has to precede the cast, as converting a double outside the int64
            // range is undefined behaviour; 9.2e18 lies just below 2^63, and NaN fails both
            // comparisons. The round trip then rejects fractions: 3.5 becomes 3, which is not
            // equal to 3.5, so it ends as a type mismatch.
            if (number >= -9.2e18 && number <= 9.2e18 && static_cast<double>(static_cast<std::int64_t>(number)) == number)
                return checked(static_cast<std::int64_t>(number), path);
        }
        throwTypeMismatch(path, "integer");
    }
    static Json toJson(I value) {
        if constexpr (std::is_signed_v<I>) return jsonio::of(static_cast<std::int64_t>(value));
        else return jsonio::of(static_cast<std::uint64_t>(value));
    }
    static std::string toCell(I value) {
        std::string cell;
        appendCell(value, cell);
        return cell;
    }
    static void appendCell(I value, std::string& out) {
        // digits10 is one less than the longest digit count, so adding 3 leaves room for that
        // digit, a sign and one spare. For int64 that is 18 + 3 = 21 characters against a longest
        // text of 20, which is why the result of to_chars needs no error check.
        char digits[std::numeric_limits<I>::digits10 + 3];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    static I fromCell(std::string_view cell, const JsonPath* path) {
        I value{};
        auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        // from_chars stops at the first character it cannot use, so "12a" gives 12 without an
        // error and only the comparison of end rejects it. An empty cell, a leading space or plus
        // sign, and a value too large for the type set the error instead.
        if (error != std::errc() || end != cell.data() + cell.size()) throwTypeMismatch(path, "integer");
        return value;
    }
    static std::string printed(I value, PrintStyle) { return std::to_string(value); }

private:
    template <class N>
    static I checked(N number, const JsonPath* path) {
        // in_range compares by mathematical value whatever the signedness, so -1 is refused for an
        // unsigned type and 300 for an 8-bit one, where a plain cast would wrap silently.
        if (!std::in_range<I>(number)) throwTypeMismatch(path, "integer in range");
        return static_cast<I>(number);
    }
};

// There is no appendCell here, so appendCellOf falls back to appending the result of toCell.
template <>
struct Codec<double> {
    static double fromJson(const Json& json, const JsonPath* path) {
        // Whole numbers pass as well: a JSON 3 is read as 3.0.
        if (!json.is_number()) throwTypeMismatch(path, "number");
        return jsonio::numberOf(json);
    }
    static Json toJson(double value) { return jsonio::of(value); }
    static std::string toCell(double value) { return shortestText(value); }
    static double fromCell(std::string_view cell, const JsonPath* path);
    static std::string printed(double value, PrintStyle) { return shortestText(value); }
};

template <>
struct Codec<bool> {
    static bool fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_boolean()) throwTypeMismatch(path, "boolean");
        return jsonio::truthOf(json);
    }
    static Json toJson(bool value) { return jsonio::ofTruth(value); }
    static std::string toCell(bool value) {
        std::string cell;
        appendCell(value, cell);
        return cell;
    }
    static void appendCell(bool value, std::string& out) { out += value ? "true" : "false"; }
    // The match is exact, so "True", "1" and an empty cell all fail.
    static bool fromCell(std::string_view cell, const JsonPath* path) {
        if (cell == "true") return true;
        if (cell == "false") return false;
        throwTypeMismatch(path, "boolean");
    }
    static std::string printed(bool value, PrintStyle) { return value ? "true" : "false"; }
};

// An enum travels as its code, not as its case name or underlying value. The code table decides
// whether JSON holds the code as a number or as text; both forms end in the same text lookup in
// fromCell.
template <Coded E>
struct Codec<E> {
    static E fromJson(const Json& json, const JsonPath* path) {
        if constexpr (codeTableOf<E>.numeric) {
            // Unlike the integer codec, this takes no whole number written with a fraction: 7.0 is
            // a mismatch, while 7 is looked up as the code "7".
            if (!json.is_number_integer()) throwTypeMismatch(path, "integer code");
            return fromCell(std::to_string(jsonio::signedOf(json)), path);
        } else {
            if (!json.is_string()) throwTypeMismatch(path, "text code");
            return fromCell(json.get_ref<const std::string&>(), path);
        }
    }
    static Json toJson(E value) {
        // Every code of a numeric table must begin with a decimal number, since stoll throws its
        // own exception for other text.
        if constexpr (codeTableOf<E>.numeric) return jsonio::of(static_cast<std::int64_t>(std::stoll(std::string(codeOf(value)))));
        else return jsonio::of(std::string(codeOf(value)));
    }
    static std::string toCell(E value) {
        std::string cell;
        appendCell(value, cell);
        return cell;
    }
    static void appendCell(E value, std::string& out) { vexo::appendCell(out, codeOf(value)); }
    static E fromCell(std::string_view cell, const JsonPath* path) {
        if (auto value = fromCode<E>(cell)) return *value;
        throwUnknownCode(path, codeTableOf<E>.typeName);
    }
    // For a case buy of a type named Side, the console style gives "Side.buy" and the library
    // style "buy".
    static std::string printed(E value, PrintStyle style) {
        std::string text;
        if (style == PrintStyle::console) {
            text = codeTableOf<E>.typeName;
            text += '.';
        }
        text += caseNameOf(value);
        return text;
    }
};

// Appends the CSV cell of a value, without a temporary where the codec can.
template <class M>
void appendCellOf(const M& value, std::string& out) {
    // The test is made at compile time on the codec of M, so a codec gains the direct route merely
    // by declaring a fitting appendCell.
    if constexpr (requires { Codec<M>::appendCell(value, out); }) Codec<M>::appendCell(value, out);
    else out += Codec<M>::toCell(value);
}

// The same, but texts and codes as they are, unchecked for commas and line ends: for a row that
// is checked whole once written.
template <class M>
void appendUncheckedCellOf(const M& value, std::string& out) {
    // Only the types named here skip the cleaning; everything else, optional codes included, is
    // appended by its codec as usual. An absent optional text adds nothing and leaves an empty
    // cell.
    if constexpr (std::same_as<M, std::string>) out += value;
    else if constexpr (std::same_as<M, std::optional<std::string>>) {
        if (value) out += *value;
    } else if constexpr (Coded<M>) out += codeOf(value);
    else appendCellOf<M>(value, out);
}

// This codec has no fromJson: decodeMember and the list codec deal with null themselves and then
// call the codec of the inner type.
template <class T>
struct Codec<std::optional<T>> {
    // The null matters for list elements, which must keep their position. Record members never
    // reach it when absent, because the toJson functions of the record codecs leave them out.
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
    static std::string printed(const std::optional<T>& value, PrintStyle style) {
        return value ? "Optional(" + Codec<T>::printed(*value, style) + ")" : "nil";
    }
};

// Without a fromCell, a list does not satisfy CellValue: it can be written to a cell in its
// printed form but not read back from one.
template <class T>
struct Codec<std::vector<T>> {
    static std::vector<T> fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_array()) throwTypeMismatch(path, "list");
        std::vector<T> values;
        const std::size_t count = jsonio::sizeOf(json);
        values.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            const Json& element = jsonio::elementOf(json, index);
            // The link lives on the stack and points to its parent, so it is valid only during
            // this iteration. Text is made from the chain only when pathText is called.
            JsonPath here{path, {}, static_cast<std::ptrdiff_t>(index)};
            if (element.is_null()) {
                if constexpr (IsOptional<T>::value) {
                    // An absent element is still added so that positions are kept: [1, null, 3]
                    // gives three elements with the middle one empty.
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
        Json array = jsonio::list();
        for (const auto& value : values) jsonio::append(array, Codec<T>::toJson(value));
        return array;
    }
    static std::string printed(const std::vector<T>& values, PrintStyle style) {
        std::string text = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) text += ", ";
            text += Codec<T>::printed(values[i], style);
        }
        return text + "]";
    }
    static std::string toCell(const std::vector<T>& values) { return valueToString(printed(values, PrintStyle::library)); }
};

// A nested record goes through its own codec, compiled in its own source.
template <Record R>
struct Codec<R> {
    static R fromJson(const Json& json, const JsonPath* path) { return RecordCodec<R>::fromJson(json, path); }
    static Json toJson(const R& record) { return RecordCodec<R>::toJson(record); }
    static std::string printed(const R& record, PrintStyle style) { return RecordCodec<R>::printed(record, style); }
    static std::string toCell(const R& record) { return valueToString(printed(record, PrintStyle::library)); }
};

template <Record R>
struct Codec<Lenient<R>> {
    static Lenient<R> fromJson(const Json& json, const JsonPath* path) { return LenientCodec<R>::fromJson(json, path); }
    static Json toJson(const Lenient<R>& record) { return LenientCodec<R>::toJson(record); }
    static std::string printed(const Lenient<R>& record, PrintStyle style) {
        return LenientCodec<R>::printed(record, style);
    }
};

// Holds for a type whose codec declares fromCell; fillFromNextCells uses it to turn an unsuitable
// member into a readable compile error.
template <class M>
concept CellValue = requires(std::string_view cell, const JsonPath* path) { Codec<M>::fromCell(cell, path); };

// ---------------------------------------------------------------------------------------------
// Records.

// Decodes one member from its key in `object`. Returns false when the key is missing or null:
// an optional member is then reset; a required one fails, unless `lenient`.
template <class M, class F>
bool decodeMember(M& target, const F& field, std::string_view key, const Json& object, const JsonPath* parent,
                  bool lenient = false) {
    JsonPath here{parent, key};
    const Json* found = jsonio::member(object, key);
    constexpr bool optional = IsOptional<M>::value;
    // A missing key and a null count as the same absence, but a required member reports them with
    // different errors. In lenient mode such a member keeps the value it had and only the false
    // result tells that it was absent.
    if (!found || found->is_null()) {
        if constexpr (optional) {
            // The reset also clears a default value given in the record's declaration, so absence
            // in the JSON wins over the default.
            target.reset();
        } else if (!lenient) {
            if (!found) throwKeyNotFound(&here);
            throwValueNotFound(&here, field.name);
        }
        return false;
    }
    if constexpr (optional) {
        using Inner = typename M::value_type;
        target = Codec<Inner>::fromJson(*found, &here);
        // onDecode runs only on text members that are present, and only when decoding JSON; the
        // CSV readers store the cell without calling it.
        if constexpr (std::same_as<Inner, std::string>)
            if (field.onDecode) *target = field.onDecode(*target);
    } else {
        // Being lenient excuses absence alone: a value that is present with the wrong type still
        // throws from here.
        target = Codec<M>::fromJson(*found, &here);
        if constexpr (std::same_as<M, std::string>)
            if (field.onDecode) target = field.onDecode(target);
    }
    return true;
}

template <class R>
std::string_view printedTypeName(PrintStyle style) {
    // A nested type named "MinutePriceResult.OutputPrice" prints whole in the library style and as
    // "OutputPrice" in the console style; a name without a dot is the same in both.
    std::string_view name = R::typeName;
    if (style == PrintStyle::console)
        if (auto dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    return name;
}

// The walk follows the record's members, not the JSON's keys, so unknown keys are ignored. The
// first member that fails ends the decoding, and no partly filled record is returned.
template <class R>
R RecordCodec<R>::fromJson(const Json& json, const JsonPath* path) {
    if (!json.is_object()) throwTypeMismatch(path, "object");
    R record{};
    forEachMember<R>(record, [&](const auto& field, auto& value, std::string_view key) {
        decodeMember(value, field, key, json, path);
    });
    return record;
}

template <class R>
R RecordCodec<R>::decode(std::string_view bytes) {
    return fromJson(parsedJson(bytes), nullptr);
}

template <class R>
Json RecordCodec<R>::toJson(const R& record) {
    Json object = jsonio::object();
    forEachMember<R>(record, [&](const auto&, const auto& value, std::string_view key) {
        using M = std::remove_cvref_t<decltype(value)>;
        if constexpr (IsOptional<M>::value) {
            // This return leaves the lambda for one member only; the walk goes on with the next.
            if (!value) return;
        }
        jsonio::put(object, key, Codec<M>::toJson(value));
    });
    return object;
}

template <class R>
std::string RecordCodec<R>::printed(const R& record, PrintStyle style) {
    std::string text(printedTypeName<R>(style));
    text += '(';
    bool first = true;
    forEachMember<R>(record, [&](const auto& field, const auto& value, std::string_view) {
        using M = std::remove_cvref_t<decltype(value)>;
        if (!first) text += ", ";
        first = false;
        text += field.name;
        text += ": ";
        // The secret flag affects the printed forms alone: toJson and the CSV functions write the
        // real value. The field's name still appears, so the output shows that the member exists.
        text += field.secret ? std::string("<hidden>") : Codec<M>::printed(value, style);
    });
    return text + ')';
}

template <class R>
std::span<const std::string_view> RecordCodec<R>::names() {
    // The array is built once, on the first call, and being static it outlives the returned span,
    // which callers may therefore keep.
    static const auto list = [] {
        std::array<std::string_view, fieldCount<R>> names{};
        std::size_t index = 0;
        forEachField<R>([&](const auto& field) { names[index++] = field.name; });
        return names;
    }();
    return list;
}

template <class R>
std::vector<std::string> RecordCodec<R>::symbols() {
    // Unlike names(), this gives the caller strings of its own.
    auto list = names();
    return {list.begin(), list.end()};
}

template <class R>
std::vector<std::string> RecordCodec<R>::cells(const R& record)
    requires CsvRow<R>
{
    std::vector<std::string> cells;
    cells.reserve(fieldCount<R>);
    forEachMember<R>(record, [&](const auto&, const auto& value, std::string_view) {
        using M = std::remove_cvref_t<decltype(value)>;
        cells.push_back(Codec<M>::toCell(value));
    });
    return cells;
}

// Adds one row after whatever `out` already holds, without a line end.
template <class R>
void RecordCodec<R>::appendRow(const R& record, std::string& out)
    requires CsvRow<R>
{
    // Cells almost never hold a comma or a line end: the row is written as it is and checked
    // once, and written again cell by cell, each cleaned, only when the check fails.
    const auto appendCells = [&](auto appendOne) {
        bool first = true;
        forEachMember<R>(record, [&](const auto&, const auto& value, std::string_view) {
            if (!first) out += ',';
            first = false;
            appendOne(value);
        });
    };
    // Remembering the start confines both the check and the rewrite to this row, leaving earlier
    // rows untouched.
    const std::size_t start = out.size();
    appendCells([&]<class M>(const M& value) { appendUncheckedCellOf<M>(value, out); });
    // The expected number of commas is one less than the number of fields. With three fields,
    // "a,b,c" has the right two; if the middle text is "b,x", the row has three commas and is
    // written again.
    if (hasOnlySeparators(std::string_view(out).substr(start), fieldCount<R> - 1)) return;
    // The first attempt must be cut off before the second, or the row would appear twice.
    out.resize(start);
    appendCells([&]<class M>(const M& value) { appendCellOf<M>(value, out); });
}

// Fills a record from cells taken by position in declaration order: `nextCell()` gives them
// one by one.
template <Record R, class NextCell>
void fillFromNextCells(R& record, NextCell&& nextCell) {
    // Inlined: one call per cell would cost as much as the cell itself.
    forEachMember<R>(record, [&](const auto& field, auto& value, std::string_view) __attribute__((always_inline)) {
        using M = std::remove_cvref_t<decltype(value)>;
        static_assert(CellValue<M>, "a CSV row record holds only plain values");
        const std::string_view cell = nextCell();
        // append adds to the text already there, so the record must come in with its plain text
        // members empty; the other branches replace the old value.
        if constexpr (std::same_as<M, std::string>) value.append(cell);
        else if constexpr (std::same_as<M, std::optional<std::string>>) value.emplace(cell);
        else {
            // A row has no enclosing JSON, so the path consists of the field's name alone.
            JsonPath here{nullptr, field.name};
            value = Codec<M>::fromCell(cell, &here);
        }
    });
}

// Reads one line without counting its cells beforehand, which keeps the normal case to a single
// pass. When it throws, the record may be partly filled.
template <class R>
void RecordCodec<R>::readRow(R& record, CsvCellReader& reader)
    requires CsvRow<R>
{
    try {
        fillFromNextCells(record, [&]() __attribute__((always_inline)) { return reader.nextCell(); });
    } catch (...) {
        // A cell often fails to parse because the line has the wrong number of cells and the
        // values have shifted. The line is split again here to find out, and a wrong count is
        // reported in preference to the cell's own error, which is rethrown only when the count is
        // right.
        std::vector<std::string_view> cells;
        splitCsvCells(reader.line(), cells);
        if (cells.size() != fieldCount<R>) throwCellCount(reader.line(), fieldCount<R>);
        throw;
    }
    // Surplus cells cause no parsing error: with three fields and four cells, the first three are
    // read normally and only this test notices the fourth.
    if (!reader.tookWholeLine()) throwCellCount(reader.line(), fieldCount<R>);
}

// The caller must pass at least fieldCount<R> cells, because the pointer moves on once per field
// without consulting the span's size.
template <class R>
void RecordCodec<R>::fillFromCells(R& record, std::span<const std::string_view> cells)
    requires CsvRow<R>
{
    const std::string_view* next = cells.data();
    fillFromNextCells(record, [&] { return *next++; });
}

template <class R>
Lenient<R> LenientCodec<R>::fromJson(const Json& json, const JsonPath* path) {
    if (!json.is_object()) throwTypeMismatch(path, "object");
    Lenient<R> record{};
    record.present.reserve(fieldCount<R>);
    forEachMember<R>(static_cast<R&>(record), [&](const auto& field, auto& value, std::string_view key) {
        // One flag is pushed for every member, optional ones included, so that a flag's index
        // equals the member's position in the declaration. toJson and printed rely on this.
        record.present.push_back(decodeMember(value, field, key, json, path, true));
    });
    return record;
}

template <class R>
Json LenientCodec<R>::toJson(const Lenient<R>& record) {
    Json object = jsonio::object();
    std::size_t index = 0;
    forEachMember<R>(static_cast<const R&>(record), [&](const auto&, const auto& value, std::string_view key) {
        using M = std::remove_cvref_t<decltype(value)>;
        // The index must advance before the early return below. If an absent optional skipped the
        // increment, every later member would be judged by its neighbour's flag.
        const bool missing = !record.isPresent(index++);
        if constexpr (IsOptional<M>::value) {
            if (!value) return;
        }
        if (!missing) jsonio::put(object, key, Codec<M>::toJson(value));
    });
    return object;
}

// Every present value is wrapped, whatever its type: a required 5 prints as "Optional(5)", an
// optional 5 as "Optional(Optional(5))", and an absent member as "nil". The type name gets the
// suffix too, as in "PriceOptional(" for a record named Price.
template <class R>
std::string LenientCodec<R>::printed(const Lenient<R>& record, PrintStyle style) {
    std::string text(printedTypeName<R>(style));
    text += "Optional(";
    bool first = true;
    std::size_t index = 0;
    forEachMember<R>(static_cast<const R&>(record), [&](const auto& field, const auto& value, std::string_view) {
        using M = std::remove_cvref_t<decltype(value)>;
        if (!first) text += ", ";
        first = false;
        text += field.name;
        text += ": ";
        // Presence is tested before secrecy, so the index advances for each member, and an absent
        // secret prints as "nil" rather than "<hidden>".
        if (!record.isPresent(index++)) text += "nil";
        else if (field.secret) text += "<hidden>";
        else text += "Optional(" + Codec<M>::printed(value, style) + ")";
    });
    return text + ')';
}

} // namespace vexo
