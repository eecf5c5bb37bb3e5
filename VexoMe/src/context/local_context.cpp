/*
 * Maps field names to the localized names read from a CSV table. One shared instance serves
 * localizeString and the code that reads other tables, so load should run before those tables are
 * read. A name without an entry comes back unchanged.
 */
#include "vexome/context/local_context.hpp"

#include <exception>

#include "vexome/common/csv_table.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo {

LocalContext& LocalContext::shared() {
    static LocalContext instance;
    return instance;
}

void LocalContext::load(const std::filesystem::path& path) {
    try {
        std::map<std::string, LocalName> names;
        for (auto& row : readCsv<LocalName>(path, true, this)) {
            std::string key = row.fieldName;
            // When a field name appears twice, the later row wins.
            names.insert_or_assign(std::move(key), std::move(row));
        }
        localNamesDic = std::move(names);
    } catch (const std::exception& error) {
        // A failed load drops the earlier names too, so localizedName then returns each field name
        // unchanged.
        localNamesDic.clear();
        printLine(errorText(error));
    } catch (...) {
        localNamesDic.clear();
        printLine("unknown error");
    }
}

std::string LocalContext::localizedName(std::string_view fieldName) const {
    if (auto found = localNamesDic.find(std::string(fieldName)); found != localNamesDic.end())
        return found->second.localizedName;
    return std::string(fieldName);
}

// Null tells a missing entry from one whose name equals the field; the pointer is good only until
// the next load.
const std::string* LocalContext::findLocalizedName(std::string_view fieldName) const {
    auto found = localNamesDic.find(std::string(fieldName));
    return found == localNamesDic.end() ? nullptr : &found->second.localizedName;
}

std::string localizeString(std::string_view text) { return LocalContext::shared().localizedName(text); }

} // namespace vexo

VEXO_RECORD_CODEC(vexo::LocalName);
