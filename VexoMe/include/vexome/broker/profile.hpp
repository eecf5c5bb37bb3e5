#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/common/record.hpp"

namespace vexo {

// An instant as "profile.json" stores it: a JSON number of seconds, with fraction, since
// 2001-01-01 00:00:00 UTC. Files written in that form must keep reading, so it never changes.
struct StoredDate {
    Date date{};

    StoredDate() = default;
    StoredDate(Date instant) : date(instant) {} // NOLINT: used wherever a Date is
    operator Date() const { return date; }       // NOLINT
    bool operator==(const StoredDate&) const = default;
};

// 2001-01-01 00:00:00 UTC in seconds since 1970.
inline constexpr double epoch2001 = 978307200.0;
double timeIntervalSince2001(Date date);
Date dateFromTimeIntervalSince2001(double seconds);

template <>
struct Codec<StoredDate> {
    static StoredDate fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_number()) throwTypeMismatch(path, "number of seconds since 2001");
        return dateFromTimeIntervalSince2001(json.get<double>());
    }
    static Json toJson(StoredDate value) { return timeIntervalSince2001(value.date); }
    static std::string printed(StoredDate value) { return yyyyMMdd_HHmmss_forTime(value.date); }
    static std::string toCell(StoredDate value) { return printed(value); }
};

// The state that outlives one run: the last login (mode, access token, its expiry, the realtime
// approval keys obtained under it) and the favourite products, grouped under names. All of it
// lives in "profile.json" in the working directory, which holds secrets and is kept owner-only.
class VexoProfile {
public:
    struct ApprovalKey {
        std::string key;
        StoredDate keyExpired;

        VEXO_RECORD(ApprovalKey, "VexoProfile.ApprovalKey",
                    VEXO_FIELD(key, "key").hidden(),
                    VEXO_FIELD(keyExpired, "keyExpired"))
        bool operator==(const ApprovalKey&) const = default;
    };

    struct Recent {
        bool isMock = false;
        std::string accessToken;
        StoredDate accessTokenExpired;
        std::vector<ApprovalKey> approvalKeys;

        VEXO_RECORD(Recent, "VexoProfile.Recent",
                    VEXO_FIELD(isMock, "isMock"),
                    VEXO_FIELD(accessToken, "accessToken").hidden(),
                    VEXO_FIELD(accessTokenExpired, "accessTokenExpired"),
                    VEXO_FIELD(approvalKeys, "approvalKeys"))

        Recent added(std::string approvalKey, Date approvalKeyExpired) const;
        bool operator==(const Recent&) const = default;
    };

    struct Love {
        std::string isin;
        std::string name;

        VEXO_RECORD(Love, "VexoProfile.Love",
                    VEXO_FIELD(isin, "isin"),
                    VEXO_FIELD(name, "name"))
        bool operator==(const Love&) const = default;
    };

    using LoveGroups = std::map<std::string, std::vector<Love>>;

    struct Profile {
        std::optional<Recent> recent;
        LoveGroups loves;

        VEXO_RECORD(Profile, "VexoProfile.Profile",
                    VEXO_FIELD(recent, "recent"),
                    VEXO_FIELD(loves, "loves"))
        bool operator==(const Profile&) const = default;
    };

    static constexpr std::string_view fileName = "profile.json";
    // Where a profile.json that cannot be read is put before a save would replace it: this name,
    // or, when it is taken, the first free of "profile.json.bad.1" to ".100". A set-aside file is
    // never overwritten.
    static constexpr std::string_view badFileName = "profile.json.bad";
    static constexpr int numberedBadFiles = 100;

    // Starts empty, then loads "profile.json" (silently nothing when there is none).
    VexoProfile();
    virtual ~VexoProfile() = default;

    VexoProfile(const VexoProfile&) = delete;
    VexoProfile& operator=(const VexoProfile&) = delete;

    // The whole content, under the lock.
    virtual Profile profile() const;
    virtual void setProfile(Profile replacement);
    // Changes the content in place under the lock; nothing is written.
    virtual void modifyProfile(const std::function<void(Profile&)>& change);

    virtual std::optional<std::string> accessToken() const;
    virtual std::optional<Date> accessTokenExpiredDate() const;
    virtual std::optional<bool> isMock() const;
    virtual std::vector<ApprovalKey> approvalKeys() const;

    // Each of the three changes the content and saves; false when the save failed (the change
    // then holds in memory only).
    // Records a new login, keeping the approval keys of the previous one.
    virtual bool setAccessToken(std::string token, Date expired, bool isMock);
    // Appends a key to the recorded login; nothing at all (and true) without a recorded login.
    virtual bool addApprovalKey(std::string key, Date expired);
    // Forgets the login and all its approval keys, keeps the favourites.
    virtual bool resetAccessToken();

    // Writes the content to "profile.json"; false when it could not. Failures are printed,
    // never thrown.
    bool saveProfile();

    // The favourites change in memory only; saveProfile() writes them. A group name, ISIN or
    // product name that is not UTF-8 text could never be saved: addLove and setLove refuse it
    // (false) and change nothing.
    bool addLove(Love love, const std::string& group);
    std::optional<Love> removeLove(std::string_view isin, const std::string& group);
    bool setLove(Love love, int index, const std::string& group);
    LoveGroups getLoves() const;
    std::optional<std::vector<Love>> getLoves(const std::string& group) const;

protected:
    // Only in constructors, before the object is shared: takes no lock.
    void loadProfile();

private:
    mutable std::mutex profileLock;
    Profile content;
    // The file found at load time could not be read: it is set aside before the first save.
    bool unreadableFileFound = false;
};

template <>
struct Codec<VexoProfile::LoveGroups> {
    static VexoProfile::LoveGroups fromJson(const Json& json, const JsonPath* path) {
        if (!json.is_object()) throwTypeMismatch(path, "object of favourite groups");
        VexoProfile::LoveGroups groups;
        for (const auto& [name, entries] : json.items()) {
            JsonPath here{path, name};
            if (entries.is_null()) throwValueNotFound(&here, "favourite group");
            groups.emplace(name, Codec<std::vector<VexoProfile::Love>>::fromJson(entries, &here));
        }
        return groups;
    }
    static Json toJson(const VexoProfile::LoveGroups& groups) {
        Json object = Json::object();
        for (const auto& [name, entries] : groups) object[name] = Codec<std::vector<VexoProfile::Love>>::toJson(entries);
        return object;
    }
    static std::string printed(const VexoProfile::LoveGroups& groups) {
        std::string text = "[";
        for (const auto& [name, entries] : groups) {
            if (text.size() > 1) text += ", ";
            text += vexo::quoted(name) + ": " + Codec<std::vector<VexoProfile::Love>>::printed(entries);
        }
        return text + "]";
    }
};

} // namespace vexo
