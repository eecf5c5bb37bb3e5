#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/record.hpp"

namespace vexo {

// One row of the localized-names file: a record field name and the name to show instead.
struct LocalName {

    bool operator==(const LocalName&) const = default;

    VEXO_RECORD(LocalName, "LocalName",
        (std::string, fieldName, "fieldName"),
        (std::string, localizedName, "localizedName"))
};

// The localized column names, keyed by field name.
struct LocalContext : ColumnNames {
    std::map<std::string, LocalName> localNamesDic;

    // The process-wide table: empty until start-up loads it, only read afterwards.
    static LocalContext& shared();

    // Replaces the table by the rows of a localized-names CSV file (a later row of a field wins).
    // Never throws: on any failure the error is printed on standard output and the table is
    // left empty.
    void load(const std::filesystem::path& path);

    // The localized name of a field, or the field name itself when the table has none.
    std::string localizedName(std::string_view fieldName) const;
    const std::string* findLocalizedName(std::string_view fieldName) const override;
};

// LocalContext::shared().localizedName(text).
std::string localizeString(std::string_view text);

} // namespace vexo
