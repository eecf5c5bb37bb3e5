/*
 * Defines how stored dates and favourite groups are read from JSON, written back and printed,
 * followed by the record codecs of the profile. Dates are stored as seconds counted from 2001 but
 * printed as readable text, and groups are stored as one object keyed by group name. The two
 * specializations stand before the record codecs because a specialization must be declared before
 * its first use.
 */
#include "vexome/broker/profile.hpp"

#include "vexome/common/record_codec.hpp"

// profile.json keeps its instants and favourite groups in forms of its own.
namespace vexo {

template <>
struct Codec<StoredDate> {
    static StoredDate fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_number()) throwTypeMismatch(path, "number of seconds since 2001");
        return dateFromTimeIntervalSince2001(json.get<double>());
    }
    static Json toJson(StoredDate value) { return timeIntervalSince2001(value.date); }
    static std::string printed(StoredDate value, PrintStyle) { return yyyyMMdd_HHmmss_forTime(value.date); }
    static std::string toCell(StoredDate value) { return yyyyMMdd_HHmmss_forTime(value.date); }
};

template <>
struct Codec<VexoProfile::LoveGroups> {
    static VexoProfile::LoveGroups fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_object()) throwTypeMismatch(path, "object of favourite groups");
        VexoProfile::LoveGroups groups;
        for (const auto& [name, entries] : json.items()) {
            // Links the group's name to the parent path, so an error inside an entry can name the
            // group it came from.
            JsonPath here{path, name};
            if (entries.is_null()) throwValueNotFound(&here, "favourite group");
            groups.emplace(name, Codec<std::vector<VexoProfile::Love>>::fromJson(entries, &here));
        }
        return groups;
    }
    static Json toJson(const VexoProfile::LoveGroups& groups) {
        // Starting from an explicit object makes an empty map encode as {} instead of null, which
        // fromJson would reject.
        Json object = Json::object();
        for (const auto& [name, entries] : groups) object[name] = Codec<std::vector<VexoProfile::Love>>::toJson(entries);
        return object;
    }
    static std::string printed(const VexoProfile::LoveGroups& groups, PrintStyle style) {
        std::string text = "[";
        for (const auto& [name, entries] : groups) {
            // A length above 1 means a group already follows the opening bracket.
            if (text.size() > 1) text += ", ";
            text += vexo::quoted(name) + ": " + Codec<std::vector<VexoProfile::Love>>::printed(entries, style);
        }
        return text + "]";
    }
};


} // namespace vexo

VEXO_RECORD_CODEC(vexo::VexoProfile::ApprovalKey);
VEXO_RECORD_CODEC(vexo::VexoProfile::Recent);
VEXO_RECORD_CODEC(vexo::VexoProfile::Love);
VEXO_RECORD_CODEC(vexo::VexoProfile::Profile);
