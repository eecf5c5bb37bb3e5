#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vexome/common/record.hpp"
#include "vexome/disclosure/dart_codes.hpp"

namespace vexo::DomesticDart {

// The fields most disclosure rows start with, flattened first into each such row as
// `(DartRowHead, head, flat)`.
struct DartRowHead {
    bool operator==(const DartRowHead&) const = default;

    VEXO_RECORD(DartRowHead, "DomesticDart.DartRowHead",
        (std::string, receiptNo, "rcept_no"),
        (MarketType, marketType, "corp_cls"),
        (std::string, corporationCode, "corp_code"),
        (std::string, corporationName, "corp_name"))
};

// The common answer of the disclosure service, used inside a result struct that declares its
// `struct Item`. The status is the caller's to judge; an answer without "list" (an error, or no
// rows) decodes with `list` absent.
#define VEXO_DART_LIST_RESULT(ResultName)                                                                      \
    VEXO_RECORD(ResultName, "DomesticDart." #ResultName,                                                       \
        (std::string, status, "status"),                                                                       \
        (std::string, message, "message"),                                                                     \
        (std::optional<std::vector<Item>>, list, "list"))

// In an API group's own source, at global scope, after including record_codec.hpp: the codecs
// of a list result and its row. The rows are never written to CSV tables: their codecs leave
// the CSV members out.
#define VEXO_DART_CODECS(ResultName)                                                                           \
    VEXO_RECORD_JSON_CODEC(::vexo::DomesticDart::ResultName::Item);                                            \
    VEXO_RECORD_CODEC(::vexo::DomesticDart::ResultName)

// The same, for one row of an API table.
#define VEXO_DART_ROW_CODECS(RequestName, ResultName, Shape, path) VEXO_DART_CODECS(ResultName);

} // namespace vexo::DomesticDart
