/*
 * Decodes, encodes and prints securities report groups, whose "list" holds a different row record
 * depending on the group's title. Decoding reads the title first, looks it up in the table of that
 * group type, and uses the case found to pick a reader for the rows. Encoding and printing go the
 * other way, visiting whichever row vector the payload holds. The result codecs are expanded last,
 * once the group codec they may rely on has been declared.
 */
#include "vexome/disclosure/securities.hpp"

#include <algorithm>

#include "vexome/common/hangul.hpp"
#include "vexome/common/record_codec.hpp"

// The rows' codecs are compiled in their own source.
#define VEXO_SECURITIES_ROW_EXTERN_(name, Row) VEXO_EXTERN_RECORD_JSON_CODEC(::vexo::DomesticDart::Row);
VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_ROW_EXTERN_)

namespace vexo::DomesticDart {

// The title passes through composedHangul before the comparison and must then equal a table title
// exactly; nullopt means the table has no such title.
std::optional<SecuritiesReportItem::Case> titledCase(std::span<const SecuritiesTitle> table, std::string_view title) {
    const std::string composed = composedHangul(title);
    const auto found = std::ranges::find(table, std::string_view(composed), &SecuritiesTitle::title);
    if (found == table.end()) return std::nullopt;
    return found->payload;
}

namespace {

template <class Row>
SecuritiesReportItem rowsFrom(const Json& list, const JsonPath* path) {
    return {Codec<std::vector<Row>>::fromJson(list, path)};
}

using RowsReader = SecuritiesReportItem (*)(const Json&, const JsonPath*);
#define VEXO_SECURITIES_ROWS_READER_(name, Row) &rowsFrom<Row>,
// payloadOf indexes this array with the numeric value of the case, so the enumerators must count
// from zero in the same order as the cases table.
constexpr RowsReader rowsReaders[] = {VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_ROWS_READER_)};

// The payload of a group whose title was read: "list" as the rows the title selects, or, for a
// title outside the table, no rows and "list" left unread.
SecuritiesReportItem payloadOf(std::span<const SecuritiesTitle> titles, const std::string& title, const Json& group,
                               const JsonPath* path) {
    const auto selected = titledCase(titles, title);
    if (!selected) return {};
    // Extends the caller's path by one step, so that an error below names "list" within its group.
    JsonPath here{path, "list"};
    const Json* list = jsonio::member(group, "list");
    // A known title makes "list" required: an absent key and a null value are reported as two
    // different errors.
    if (!list) throwKeyNotFound(&here);
    if (list->is_null()) throwValueNotFound(&here, "list");
    return rowsReaders[static_cast<std::size_t>(*selected)](*list, &here);
}

Json rowsJson(const SecuritiesReportItem& payload) {
    return std::visit([](const auto& rows) { return Codec<std::remove_cvref_t<decltype(rows)>>::toJson(rows); },
                      payload.rows);
}

std::string rowsPrinted(const SecuritiesReportItem& payload, PrintStyle style) {
    return std::string(payload.caseName()) + '(' +
           std::visit([style](const auto& rows) { return Codec<std::remove_cvref_t<decltype(rows)>>::printed(rows, style); },
                      payload.rows) +
           ')';
}

} // namespace

} // namespace vexo::DomesticDart

namespace vexo {

// The one group decoded by hand: its title picks the row record that "list" is read as.
template <const auto& Titles>
struct Codec<DomesticDart::SecuritiesGroup<Titles>> {
    using Group = DomesticDart::SecuritiesGroup<Titles>;

    static Group fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_object()) throwTypeMismatch(path, "object");
        Group group;
        // The title has to be decoded before the list, because payloadOf chooses the row type from
        // group.title.
        decodeMember(group.title, makeField("title", "title", &Group::title), "title", json, path);
        group.list = DomesticDart::payloadOf(Group::titles, group.title, json, path);
        return group;
    }
    static Json toJson(const Group& group) {
        Json object = jsonio::object();
        jsonio::put(object, "title", jsonio::of(group.title));
        jsonio::put(object, "list", DomesticDart::rowsJson(group.list));
        return object;
    }
    static std::string printed(const Group& group, PrintStyle style) {
        return "Group(title: " + vexo::quoted(group.title) + ", list: " + DomesticDart::rowsPrinted(group.list, style) + ")";
    }
};

} // namespace vexo

// These expansions stay below the group codec: C++ requires a specialization to be declared before
// any use that would instantiate it.
#define VEXO_SECURITIES_RESULT_CODEC_(RequestName, ResultName, Shape, path, titles)                            \
    VEXO_RECORD_CODEC(::vexo::DomesticDart::ResultName);
VEXO_DART_SECURITIES_APIS(VEXO_SECURITIES_RESULT_CODEC_)
