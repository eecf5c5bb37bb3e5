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


// The state that outlives one run: the last login (mode, access token, its expiry, the realtime
// approval keys obtained under it) and the favourite products, grouped under names. All of it
// lives in "profile.json" in the working directory, which holds secrets and is kept owner-only.
class VexoProfile {
public:
    struct ApprovalKey {
        VEXO_RECORD(ApprovalKey, "VexoProfile.ApprovalKey",
            (std::string, key, "key", .hidden()),
            (StoredDate, keyExpired, "keyExpired"))
        bool operator==(const ApprovalKey&) const = default;
    };

    struct Recent {
        VEXO_RECORD(Recent, "VexoProfile.Recent",
            (bool, isMock, "isMock"),
            (std::string, accessToken, "accessToken", .hidden()),
            (StoredDate, accessTokenExpired, "accessTokenExpired"),
            (std::vector<ApprovalKey>, approvalKeys, "approvalKeys"))

        Recent added(std::string approvalKey, Date approvalKeyExpired) const;
        bool operator==(const Recent&) const = default;
    };

    struct Love {
        VEXO_RECORD(Love, "VexoProfile.Love",
            (std::string, isin, "isin"),
            (std::string, name, "name"))
        bool operator==(const Love&) const = default;
    };

    using LoveGroups = std::map<std::string, std::vector<Love>>;

    struct Profile {
        VEXO_RECORD(Profile, "VexoProfile.Profile",
            (std::optional<Recent>, recent, "recent"),
            (LoveGroups, loves, "loves"))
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

} // namespace vexo
