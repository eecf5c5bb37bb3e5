/*
 * Keeps the access token, approval keys and favourite groups in memory and stores them in one JSON
 * file. The constructor loads the file; later reads return copies made under profileLock, and
 * changes are made under the same lock. Token and key changes save at once, while changes to
 * favourites, setProfile and modifyProfile stay in memory until saveProfile runs. A file that
 * cannot be read sets unreadableFileFound, and saving then moves that file aside before writing a
 * new one.
 */
#include "vexome/broker/profile.hpp"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "vexome/common/errors.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

namespace fs = std::filesystem;

namespace {

// The file holds the access token and the approval keys.
constexpr fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

// The first set-aside name that nothing uses yet; empty when all are taken.
std::string freeBadFileName() {
    // Number 0 is the plain badFileName; after it come .1, .2 and so on up to numberedBadFiles.
    for (int number = 0; number <= VexoProfile::numberedBadFiles; ++number) {
        std::string name(VexoProfile::badFileName);
        if (number > 0) name += "." + std::to_string(number);
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as taken, and so does a
        // name whose status cannot be read.
        const fs::file_status status = fs::symlink_status(fs::path(name), error);
        if (status.type() == fs::file_type::not_found) return name;
    }
    return {};
}

// Encoding throws on text that is not valid UTF-8, so one bad entry would make saves fail for as
// long as it is held; addLove and setLove refuse it first.
bool isStorable(const VexoProfile::Love& love, const std::string& group) {
    return isValidUtf8(group) && isValidUtf8(love.isin) && isValidUtf8(love.name);
}

} // namespace

VexoProfile::Recent VexoProfile::Recent::added(std::string approvalKey, Date approvalKeyExpired) const {
    Recent copy = *this;
    copy.approvalKeys.push_back(ApprovalKey{std::move(approvalKey), approvalKeyExpired});
    return copy;
}

VexoProfile::VexoProfile() { loadProfile(); }

void VexoProfile::loadProfile() {
    const fs::path path(fileName);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A first run has no file and keeps the default content; other status errors go on to the
    // read, where a failure is reported.
    if (status.type() == fs::file_type::not_found) return;
    try {
        // content is assigned only once decoding has succeeded, so a failed load leaves it as it
        // was.
        content = decodeJson<Profile>(std::string_view(readWholeFile(path, settingsFileLimit)));
    } catch (const std::exception& failure) {
        // Only the error value: the file's content holds secrets.
        unreadableFileFound = true;
        const std::string aside = freeBadFileName();
        printLine(errorText(failure) + " - " + std::string(fileName) + " cannot be read; it will be moved to " +
                  (aside.empty() ? std::string(badFileName) + ".<n>" : aside) + " before it is saved again");
    }
}

bool VexoProfile::saveProfile() {
    std::string encoded;
    bool setAside = false;
    {
        // The lock covers the encoding and the flag, so the text shows one consistent state; the
        // file work below runs without it and does not hold up readers.
        std::lock_guard lock(profileLock);
        try {
            encoded = encodeJson(content).dump();
        } catch (const std::exception& failure) {
            printLine(errorText(failure));
            return false;
        }
        setAside = unreadableFileFound;
    }
    const fs::path path(fileName);
    if (setAside) {
        std::error_code error;
        if (fs::exists(path, error)) {
            // Better to lose this save than the favourites in the unreadable file.
            const std::string aside = freeBadFileName();
            if (aside.empty()) {
                std::string line(fileName);
                line += " cannot be moved aside: ";
                line += badFileName;
                line += " to ";
                line += badFileName;
                line += "." + std::to_string(numberedBadFiles) + " are all taken; it is not saved";
                printLine(line);
                return false;
            }
            // The move comes before the write, since writing first would replace the unreadable
            // file.
            fs::rename(path, fs::path(aside), error);
            if (error) {
                std::string line(fileName);
                line += " cannot be moved to " + aside + " (" + error.message() + "); it is not saved";
                printLine(line);
                return false;
            }
            std::string line(fileName);
            line += " could not be read and was moved to " + aside;
            printLine(line);
        }
        std::lock_guard lock(profileLock);
        // A failed move returns before this point, so the flag stays set and the next save tries
        // again.
        unreadableFileFound = false;
    }
    try {
        writeFileAtomically(path, encoded, ownerOnly);
    } catch (const std::exception& failure) {
        printLine(errorText(failure));
        return false;
    }
    return true;
}

VexoProfile::Profile VexoProfile::profile() const {
    std::lock_guard lock(profileLock);
    return content;
}

void VexoProfile::setProfile(Profile replacement) {
    std::lock_guard lock(profileLock);
    content = std::move(replacement);
}

// change runs while profileLock is held, so other threads wait until it returns.
void VexoProfile::modifyProfile(const std::function<void(Profile&)>& change) {
    std::lock_guard lock(profileLock);
    change(content);
}

std::optional<std::string> VexoProfile::accessToken() const {
    std::lock_guard lock(profileLock);
    if (!content.recent) return std::nullopt;
    return content.recent->accessToken;
}

std::optional<Date> VexoProfile::accessTokenExpiredDate() const {
    std::lock_guard lock(profileLock);
    if (!content.recent) return std::nullopt;
    return content.recent->accessTokenExpired.date;
}

std::optional<bool> VexoProfile::isMock() const {
    std::lock_guard lock(profileLock);
    if (!content.recent) return std::nullopt;
    return content.recent->isMock;
}

std::vector<VexoProfile::ApprovalKey> VexoProfile::approvalKeys() const {
    std::lock_guard lock(profileLock);
    if (!content.recent) return {};
    return content.recent->approvalKeys;
}

// The inner scope frees the lock before saveProfile takes it again. On false the token is still
// set in memory; only the save failed.
bool VexoProfile::setAccessToken(std::string token, Date expired, bool isMock) {
    {
        std::lock_guard lock(profileLock);
        // The keys are moved out before content.recent is replaced, or setting a new token would
        // drop them.
        std::vector<ApprovalKey> kept = content.recent ? std::move(content.recent->approvalKeys) : std::vector<ApprovalKey>{};
        content.recent = Recent{isMock, std::move(token), expired, std::move(kept)};
    }
    return saveProfile();
}

bool VexoProfile::addApprovalKey(std::string key, Date expired) {
    {
        std::lock_guard lock(profileLock);
        if (!content.recent) return true;
        content.recent = content.recent->added(std::move(key), expired);
    }
    return saveProfile();
}

// Drops the whole recent record, so the approval keys and isMock go with the token.
bool VexoProfile::resetAccessToken() {
    {
        std::lock_guard lock(profileLock);
        content.recent.reset();
    }
    return saveProfile();
}

bool VexoProfile::addLove(Love love, const std::string& group) {
    if (!isStorable(love, group)) return false;
    std::lock_guard lock(profileLock);
    // An unknown group is created by the first entry added to it.
    content.loves[group].push_back(std::move(love));
    return true;
}

// Removes the first entry with this isin. The group stays even when it becomes empty, so getLoves
// then gives an empty list rather than nullopt.
std::optional<VexoProfile::Love> VexoProfile::removeLove(std::string_view isin, const std::string& group) {
    std::lock_guard lock(profileLock);
    auto found = content.loves.find(group);
    if (found == content.loves.end()) return std::nullopt;
    auto& entries = found->second;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->isin == isin) {
            Love removed = std::move(*it);
            entries.erase(it);
            return removed;
        }
    }
    return std::nullopt;
}

// Replaces an entry in place. Unlike addLove it neither creates a group nor extends one, so with 3
// entries an index of 3 returns false.
bool VexoProfile::setLove(Love love, int index, const std::string& group) {
    if (!isStorable(love, group)) return false;
    std::lock_guard lock(profileLock);
    auto found = content.loves.find(group);
    if (found == content.loves.end()) return false;
    auto& entries = found->second;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return false;
    entries[static_cast<std::size_t>(index)] = std::move(love);
    return true;
}

VexoProfile::LoveGroups VexoProfile::getLoves() const {
    std::lock_guard lock(profileLock);
    return content.loves;
}

std::optional<std::vector<VexoProfile::Love>> VexoProfile::getLoves(const std::string& group) const {
    std::lock_guard lock(profileLock);
    auto found = content.loves.find(group);
    if (found == content.loves.end()) return std::nullopt;
    return found->second;
}

} // namespace vexo
