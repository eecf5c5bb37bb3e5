#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "console_fixture.hpp"
#include "vexome/broker/profile.hpp"

// A save that fails is reported as a failure, never followed by "Success"; text that could
// never be saved is refused before it is stored.

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string samsung = "KR7005930003";
const std::string hynix = "KR7000660001";

bool anyStartsWith(const Lines& lines, std::string_view prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); });
}

struct SaveFailureCase {
    const char* name;
    bool loggedIn;             // a stored login before the run
    std::vector<std::string> input;
    std::string failure;       // the start of the line that replaces "Success"
    bool loggedInAfter;        // whether the next command still finds a login
};

// How the run is kept from writing.
enum class Blocker { fullDisk, readOnlyFolder };

class SaveFailures : public ConsoleTest,
                     public ::testing::WithParamInterface<std::tuple<SaveFailureCase, Blocker>> {
protected:
    SaveFailures() { writeCatalogue(); }
    ~SaveFailures() override {
        std::error_code ignored;
        fs::permissions(directory.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
};

TEST_P(SaveFailures, AreReportedInsteadOfSuccess) {
    const auto& [c, blocker] = GetParam();
    if (c.loggedIn) {
        storeLogin();
        VexoProfile profile;
        profile.addLove({samsung, "삼성전자"}, "g");
        ASSERT_TRUE(profile.saveProfile());
    }
    const std::string before = fs::exists("profile.json") ? fileText("profile.json") : "";

    std::string input;
    for (const auto& line : c.input) input += line + "\n";
    input += "open bag\n";
    ConsoleOptions options{input, std::chrono::milliseconds(30000), std::nullopt};
    if (blocker == Blocker::fullDisk) {
        options.fileSizeLimit = 0; // no file may grow: a full disk as far as the run can tell
    } else {
        handOverToUnprivilegedUser(directory.path());
        options.unprivileged = true;
        fs::permissions(directory.path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    ConsoleRun run = runConsole({}, options);
    ASSERT_FALSE(run.timedOut);
    const Lines lines = commandLines(run);
    EXPECT_FALSE(anyStartsWith(lines, "Success")) << run.out;
    EXPECT_TRUE(anyStartsWith(lines, c.failure)) << run.out;
    EXPECT_EQ(lines.back() == "Need to login", !c.loggedInAfter) << run.out;
    EXPECT_EQ(fs::exists("profile.json") ? fileText("profile.json") : "", before) << "nothing was written";
    for (std::string_view secret : {FakeBroker::appKey, FakeBroker::appSecret, FakeBroker::accessToken})
        EXPECT_EQ(run.out.find(secret), std::string::npos) << secret;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFailures,
    ::testing::Combine(::testing::Values(
        SaveFailureCase{"login", false, {"login mock"}, "Failed: the login could not be saved to profile.json", false},
        // The broker has revoked the token: the run is logged out, and the line says the file still holds it.
        SaveFailureCase{"logout", true, {"logout"}, "Failed: the token is revoked, but profile.json could not be saved and still holds it", false},
        SaveFailureCase{"love", true, {"love g " + hynix}, "Failed: the favourites could not be saved", true},
        SaveFailureCase{"loveReplacing", true, {"love g.0 " + hynix}, "Failed: the favourites could not be saved", true},
        SaveFailureCase{"hate", true, {"hate g " + samsung}, "Failed: the favourites could not be saved", true}),
                       ::testing::Values(Blocker::fullDisk, Blocker::readOnlyFolder)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Blocker::fullDisk ? "_fullDisk" : "_readOnlyFolder");
    });

// A page name that is not UTF-8 would make every later save fail: it is refused, and the
// favourites and the logout after it are saved as usual.
TEST_F(SaveFailures, ArgumentsThatAreNotUtf8AreRefusedBeforeTheyAreStored) {
    writeCatalogue();
    storeLogin();
    const Lines lines = commandLines(interactive({"love \xff " + hynix, "love love\xfe " + hynix, "love ok " + hynix, "logout"}));
    EXPECT_EQ(lines, (Lines{"Invalid argument 1: not UTF-8 text", "Invalid argument 1: not UTF-8 text",
                            "Success SK하이닉스", "current product 000660 SK하이닉스", "Success"}));
    const auto stored = nlohmann::json::parse(fileText("profile.json"));
    EXPECT_FALSE(stored.contains("recent") && !stored["recent"].is_null()) << stored.dump();
    EXPECT_EQ(stored["loves"].size(), 1u) << stored.dump();
    EXPECT_EQ(commandLines(console({"open", "bag"})), Lines{"Need to login"}) << "no login resumes";
}

} // namespace
} // namespace vexo::testing
