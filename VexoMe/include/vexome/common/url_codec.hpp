#pragma once

// How a Url member of a record travels through JSON (its text; an invalid address fails the
// decoding), CSV cells and the printed form (unquoted). Included only by record sources, in place
// of record_codec.hpp: those of records with a Url member, and of records that hold such records
// (their codec reaches the inner record's fields).

#include "vexome/common/record_codec.hpp"
#include "vexome/common/url.hpp"

namespace vexo {

[[noreturn]] void throwInvalidUrl(const JsonPath* path);

template <>
struct Codec<Url> {
    static Url fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_string()) throwTypeMismatch(path, "text");
        return fromCell(json.get_ref<const std::string&>(), path);
    }
    static Json toJson(const Url& value) { return jsonio::of(value.text()); }
    static std::string toCell(const Url& value) { return valueToString(value.text()); }
    static Url fromCell(std::string_view cell, const JsonPath* path) {
        if (auto url = Url::parse(cell)) return *url;
        throwInvalidUrl(path);
    }
    static std::string printed(const Url& value, PrintStyle) { return value.text(); }
};

} // namespace vexo
