#pragma once

// One declaration per record, one line per field: the member's type, its name and its JSON key,
// then any hooks.
//
//   struct OutputPrice {
//       VEXO_RECORD(OutputPrice, "MinutePriceResult.OutputPrice",
//           (std::string, stockBusinessDate, "stck_bsop_date"),
//           (std::optional<std::string>, note, "note", .decodedWith(&cleanText)),
//           (YesNo, partitionModifiable, "mod_yn"),
//           (BrokerAnswer, answer, flat))
//   };
//
// declares the members (value-initialized), their descriptions, `symbols()` and an empty
// `localizedSymbols()`. From the descriptions come strict JSON decoding and encoding, the CSV
// header, the CSV row, construction from a CSV row and the printed form: the record's codec,
// `RecordCodec<R>`, compiled once, in the record's own source, with VEXO_RECORD_CODEC(R) (see
// record_codec.hpp). Every other file only calls it.
//
// A member declared with the key `flat` is a record whose own fields stand inline in its place,
// in JSON, in the CSV row and header and in the printed form; `.keyedByName()` makes them use
// their field names as JSON keys. `.hidden()` prints a field as "<hidden>"; `.decodedWith(f)`
// cleans a text as it is decoded. A type whose name holds a comma needs an alias.

#include <bitset>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "vexome/common/errors.hpp"
#include "vexome/common/record_macros.hpp"
#include "vexome/common/text.hpp"

namespace vexo {

using Json = nlohmann::json;

class CsvCellReader;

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

// The key that makes a member's fields stand inline.
struct FlatKey {};
inline constexpr FlatKey flat{};

template <class R, class M>
constexpr Field<R, M> makeField(std::string_view name, std::string_view key, M R::*member) {
    return Field<R, M>{name, key, member, nullptr, false};
}
template <class R, class S>
constexpr FlatField<R, S> makeField(std::string_view, FlatKey, S R::*member) {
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

struct FieldListStart {};

template <class... F>
constexpr FieldList<F...> makeFieldList(FieldListStart, const F&... fields) {
    return FieldList<F...>(fields...);
}

template <class R>
struct RecordCodec;

#define VEXO_RECORD_MEMBER_(type, member, ...) type member{};
#define VEXO_RECORD_MEMBER(entry) VEXO_RECORD_MEMBER_ entry
#define VEXO_RECORD_DESCRIPTION_(type, member, key, ...) , ::vexo::makeField(#member, key, &Self::member) __VA_ARGS__
#define VEXO_RECORD_DESCRIPTION(entry) VEXO_RECORD_DESCRIPTION_ entry

#define VEXO_RECORD(Type, printedName, ...)                                                                     \
    VEXO_PP_FOR_EACH(VEXO_RECORD_MEMBER, __VA_ARGS__)                                                          \
    using RecordSelf = Type;                                                                                   \
    static constexpr std::string_view typeName = printedName;                                                  \
    template <class Self = Type>                                                                               \
    static constexpr auto fields() {                                                                           \
        return ::vexo::makeFieldList(::vexo::FieldListStart{} VEXO_PP_FOR_EACH(VEXO_RECORD_DESCRIPTION, __VA_ARGS__)); \
    }                                                                                                          \
    static std::vector<std::string> symbols() { return ::vexo::RecordCodec<Type>::symbols(); }                 \
    static std::map<std::string, std::string> localizedSymbols() { return {}; }

// A record is a type declared with VEXO_RECORD (not a type derived from one). `fields()` is a
// template so that its descriptions are built only where a codec is compiled, not in every file
// that reads the record's header; the test does not call it, for the same reason.
template <class R>
concept Record = requires {
    typename R::RecordSelf;
    requires std::same_as<typename R::RecordSelf, R>;
    { R::typeName } -> std::convertible_to<std::string_view>;
};

template <Record R>
inline constexpr auto fieldsOf = R::fields();

template <class F>
struct LeafFieldCount : std::integral_constant<std::size_t, 1> {};
template <class Fields>
struct LeafFieldCountOf;
template <class Indices, class... F>
struct LeafFieldCountOf<FieldListOf<Indices, F...>>
    : std::integral_constant<std::size_t, (LeafFieldCount<F>::value + ... + 0)> {};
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

template <class Rec, class R, class M, class V>
constexpr void visitMemberOf(Rec& record, const Field<R, M>& field, V& visit, bool namesAsKeys) {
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

// A value a CSV cell holds: text, number, truth value, code, or an optional one of these.
template <class M>
struct IsCellValue
    : std::bool_constant<std::is_arithmetic_v<M> || std::is_enum_v<M> || std::same_as<M, std::string>> {};
template <class M>
struct IsCellValue<std::optional<M>> : IsCellValue<M> {};

template <class R>
consteval bool holdsOnlyCellValues() {
    bool plain = true;
    forEachField<R>([&]<class Owner, class M>(const Field<Owner, M>&) { plain = plain && IsCellValue<M>::value; });
    return plain;
}

// A record that is also a row of a CSV table: every field, flattened ones included, one cell.
template <class R>
concept CsvRow = Record<R> && holdsOnlyCellValues<R>();

// ---------------------------------------------------------------------------------------------
// Key paths for decoding errors, built only when an error is raised.

struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;
    std::ptrdiff_t index = -1;

    std::string text() const;
};

// How a record is printed: the library's form names the type in full and each coded value by
// its case; the console's form names the type without the types it is nested in and each coded
// value by its type and case ("YesNo.yes").
enum class PrintStyle { library, console };

// The operations of one record type. Declared here for every record; defined in
// record_codec.hpp and compiled only where VEXO_RECORD_CODEC(R) stands.
template <class R>
struct RecordCodec {
    static R fromJson(const Json& json, const JsonPath* path);
    static R decode(std::string_view bytes);
    static Json toJson(const R& record);
    static std::string printed(const R& record, PrintStyle style);
    static std::span<const std::string_view> names();
    static std::vector<std::string> symbols();
    static std::vector<std::string> cells(const R& record)
        requires CsvRow<R>;
    static void appendRow(const R& record, std::string& out)
        requires CsvRow<R>;
    // Fills an empty record from the reader's current line. A line with another number of cells
    // than the record has fields fails with incorrectArrayItems, even when a cell fails first.
    static void readRow(R& record, CsvCellReader& reader)
        requires CsvRow<R>;
    // The same from cells already split, exactly as many as the record has fields.
    static void fillFromCells(R& record, std::span<const std::string_view> cells)
        requires CsvRow<R>;
};

// A record as a service may send it: a field whose key is missing or null leaves the record
// incomplete instead of failing the answer (a present value of the wrong kind still fails).
// Its printed form is the record's type name followed by "Optional", every field optional.
template <class R>
struct Lenient : R {
    // Which fields, counted as CSV cells, were present; empty until decoded: nothing known.
    std::vector<bool> present;

    bool isPresent(std::size_t field) const { return field < present.size() && present[field]; }

    // The complete record when no field is missing, else nothing.
    std::optional<R> validObject() const {
        for (std::size_t field = 0; field < fieldCount<R>; ++field)
            if (!isPresent(field)) return std::nullopt;
        return static_cast<const R&>(*this);
    }
};

template <class R>
struct LenientCodec {
    static Lenient<R> fromJson(const Json& json, const JsonPath* path);
    static Json toJson(const Lenient<R>& record);
    static std::string printed(const Lenient<R>& record, PrintStyle style);
};

// ---------------------------------------------------------------------------------------------
// The operations callers use.

// Strict decoding of a whole answer. The error text names the key path and never quotes the
// content.
template <Record R>
R decodeJson(std::string_view bytes) {
    return RecordCodec<R>::decode(bytes);
}

template <Record R>
R decodeJson(const Json& json) {
    return RecordCodec<R>::fromJson(json, nullptr);
}

template <Record R>
auto encodeJson(const R& record) {
    return RecordCodec<R>::toJson(record);
}

// The printed form: type name, then each field's name and value.
template <Record R>
std::string describe(const R& record) {
    return RecordCodec<R>::printed(record, PrintStyle::library);
}
template <Record R>
std::string describe(const Lenient<R>& record) {
    return LenientCodec<R>::printed(record, PrintStyle::library);
}

// The printed form as a CSV cell (commas removed).
template <Record R>
std::string valueToString(const R& record) {
    return valueToString(describe(record));
}

template <Record R>
std::vector<std::string> fieldNames() {
    return RecordCodec<R>::symbols();
}

// The cells of one row, each rendered by valueToString.
template <Record R>
std::vector<std::string> rowCells(const R& record) {
    return RecordCodec<R>::cells(record);
}

// Appends the row's cells joined by "," (no line end).
template <Record R>
void appendRow(const R& record, std::string& out) {
    RecordCodec<R>::appendRow(record, out);
}

// Fails with incorrectArrayItems, naming the row and its number of cells.
[[noreturn]] void throwRowCellCount(std::string_view source, std::size_t cells, std::size_t expected);

// Builds a record from the cells of one CSV line. `source` is the line's text, used only in
// the error.
template <Record R>
R fromRow(std::span<const std::string_view> cells, std::string_view source) {
    if (cells.size() != fieldCount<R>) throwRowCellCount(source, cells.size(), fieldCount<R>);
    R record{};
    RecordCodec<R>::fillFromCells(record, cells);
    return record;
}

template <Record R>
R fromRow(const std::vector<std::string>& cells, std::string_view source) {
    std::vector<std::string_view> views(cells.begin(), cells.end());
    return fromRow<R>(std::span<const std::string_view>(views), source);
}

} // namespace vexo
