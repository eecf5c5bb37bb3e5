/*
 * Runs VexoProfile against real files in a temporary working directory: a test writes
 * profile.json, loads a profile while capturing what it prints, changes it, and compares memory,
 * file and messages. Logins and approval keys reach the disk with the call that changes them,
 * whereas favourites wait for a save. A file that cannot be read leaves the profile empty and is
 * renamed at the first save, not at loading. The file names are relative, so the directory member
 * of a fixture has to exist before anything is written or loaded.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "broker_test_support.hpp"
#include "vexome/broker/profile.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vexo::Date;
using vexo::Json;
using vexo::VexoProfile;
using vexo::testing::fileText;
using vexo::testing::permissionBits;
using vexo::testing::TemporaryWorkingDirectory;
using vexo::testing::writeText;
using Love = VexoProfile::Love;

// 2025-01-01 00:00:00 UTC is 757382400 seconds after 2001-01-01 00:00:00 UTC.
const Date newYear2025 = Date(std::chrono::sys_days(std::chrono::year(2025) / 1 / 1));

// A profile.json as earlier runs wrote it: dates in seconds since 2001.
const std::string storedFixture =
    R"({"recent":{"isMock":true,"accessToken":"FAKE-TOKEN-55aa","accessTokenExpired":757382400.25,)"
    R"("approvalKeys":[{"key":"FAKE-APPROVAL-0b0b","keyExpired":757468740}]},)"
    R"("loves":{"반도체":[{"isin":"KR7005930003","name":"삼성전자"},{"isin":"KR7000660001","name":"SK하이닉스"}],"empty":[]}})";

// GoogleTest makes a new fixture object for each test, so no profile.json carries over from one
// test to the next.
class Profile : public ::testing::Test {
protected:
    TemporaryWorkingDirectory directory;

    // Makes a profile with what it prints on standard output while loading.
    std::unique_ptr<VexoProfile> load(std::string& printed) {
        ::testing::internal::CaptureStdout();
        // Only the constructor runs under the capture. GoogleTest allows one capture of standard
        // output at a time, so a test must end its own before it calls load.
        auto profile = std::make_unique<VexoProfile>();
        printed = ::testing::internal::GetCapturedStdout();
        return profile;
    }
    // Reads the disk again at each call, so it shows what was saved and not what the profile holds
    // in memory. Invalid JSON throws and fails the test.
    static Json fileJson() { return Json::parse(fileText("profile.json")); }
};

TEST_F(Profile, FirstRunWithoutFileIsSilentAndEmpty) {
    std::string printed;
    auto profile = load(printed);
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(profile->accessToken());
    EXPECT_FALSE(profile->isMock());
    EXPECT_FALSE(profile->accessTokenExpiredDate());
    EXPECT_TRUE(profile->approvalKeys().empty());
    EXPECT_TRUE(profile->getLoves().empty());
    // Loading alone must not create the file.
    EXPECT_FALSE(fs::exists("profile.json"));
}

// An empty loves object is enough for a readable file, while a missing one makes it unreadable, as
// the noLoves case below shows.
TEST_F(Profile, OnlyAnEmptyLovesObjectLoadsAsLoggedOut) {
    writeText("profile.json", R"({"loves":{}})");
    std::string printed;
    auto profile = load(printed);
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(profile->accessToken());
    EXPECT_TRUE(profile->getLoves().empty());
}

TEST_F(Profile, StoredFormatReadsBackExactly) {
    writeText("profile.json", storedFixture);
    std::string printed;
    auto profile = load(printed);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(profile->accessToken(), "FAKE-TOKEN-55aa");
    EXPECT_EQ(profile->isMock(), true);
    // The stored 757382400.25 is a quarter second past the new year. A quarter is exact in binary,
    // so the dates can be compared for equality.
    EXPECT_EQ(profile->accessTokenExpiredDate(), newYear2025 + 250ms);
    ASSERT_EQ(profile->approvalKeys().size(), 1u);
    EXPECT_EQ(profile->approvalKeys()[0].key, "FAKE-APPROVAL-0b0b");
    // 757468740 - 757382400 = 86340 seconds, which is 23 hours and 59 minutes.
    EXPECT_EQ(Date(profile->approvalKeys()[0].keyExpired), newYear2025 + 86340s);
    auto group = profile->getLoves("반도체");
    ASSERT_TRUE(group);
    EXPECT_EQ(*group, (std::vector<Love>{{"KR7005930003", "삼성전자"}, {"KR7000660001", "SK하이닉스"}}));
    EXPECT_EQ(profile->getLoves("empty"), std::vector<Love>{});

    // Saved again, the same numbers come out.
    profile->saveProfile();
    // Comparing parsed JSON ignores the order of keys, and the integer 757468740 equals the same
    // number written as a floating-point value.
    EXPECT_EQ(fileJson(), Json::parse(storedFixture));
    EXPECT_EQ(fileText("profile.json").find('\n'), std::string::npos) << "compact JSON";
}

TEST_F(Profile, SetAccessTokenKeepsTheApprovalKeysOfThePreviousLogin) {
    writeText("profile.json", storedFixture);
    std::string printed;
    auto profile = load(printed);
    profile->setAccessToken("SECOND", newYear2025 + 1h, false);

    // No saveProfile call comes before this: setAccessToken has written the file itself.
    auto recent = fileJson()["recent"];
    // The four are isMock, accessToken, accessTokenExpired and approvalKeys.
    EXPECT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent["accessToken"], "SECOND");
    EXPECT_EQ(recent["isMock"], false);
    // One hour after the new year: 757382400 + 3600.
    EXPECT_DOUBLE_EQ(recent["accessTokenExpired"].get<double>(), 757386000.0);
    ASSERT_EQ(recent["approvalKeys"].size(), 1u);
    EXPECT_EQ(recent["approvalKeys"][0]["key"], "FAKE-APPROVAL-0b0b");
    EXPECT_EQ(fileJson()["loves"].size(), 2u);
}

TEST_F(Profile, ApprovalKeysAppendInOrderUnderALogin) {
    std::string printed;
    auto profile = load(printed);
    // The login has to come first, because approval keys are stored inside it and adding one while
    // logged out changes nothing.
    profile->setAccessToken("T", newYear2025, true);
    profile->addApprovalKey("K1", newYear2025 + 1s);
    profile->addApprovalKey("K2", newYear2025 + 2s);
    auto keys = fileJson()["recent"]["approvalKeys"];
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]["key"], "K1");
    EXPECT_EQ(keys[1]["key"], "K2");
    EXPECT_EQ(profile->approvalKeys().size(), 2u);
}

TEST_F(Profile, AddApprovalKeyWhileLoggedOutChangesNothing) {
    writeText("profile.json", R"({"loves":{"a":[]}})");
    // Taken before loading, so the comparison below also catches a rewrite with identical text, by
    // the constructor or by addApprovalKey.
    const auto before = fs::last_write_time("profile.json");
    std::string printed;
    auto profile = load(printed);
    ::testing::internal::CaptureStdout();
    profile->addApprovalKey("K", newYear2025);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fileText("profile.json"), R"({"loves":{"a":[]}})");
    EXPECT_EQ(fs::last_write_time("profile.json"), before);
    EXPECT_TRUE(profile->approvalKeys().empty());
}

TEST_F(Profile, ResetRemovesRecentAndKeepsLoves) {
    writeText("profile.json", storedFixture);
    std::string printed;
    auto profile = load(printed);
    profile->resetAccessToken();
    EXPECT_FALSE(profile->accessToken());
    EXPECT_TRUE(profile->approvalKeys().empty());
    auto json = fileJson();
    // The whole entry is dropped, not written as null, although null is accepted when loading.
    EXPECT_FALSE(json.contains("recent"));
    EXPECT_EQ(json["loves"]["반도체"].size(), 2u);
}

TEST_F(Profile, FavouriteEditing) {
    std::string printed;
    auto profile = load(printed);
    profile->addLove({"KR1", "one"}, "g");
    profile->addLove({"KR1", "one again"}, "g"); // no duplicate check
    EXPECT_EQ(profile->getLoves("g")->size(), 2u);
    EXPECT_FALSE(fs::exists("profile.json")) << "favourites are written only by saveProfile";

    EXPECT_FALSE(profile->removeLove("KR1", "missing"));
    EXPECT_FALSE(profile->removeLove("KR9", "g"));
    // Only the first match goes. "one again" has the same isin and stays, now at index 0.
    EXPECT_EQ(profile->removeLove("KR1", "g"), (Love{"KR1", "one"}));

    // One entry is left, so 0 is the only valid index: -1 and 1 are refused. setLove replaces an
    // entry and neither appends one nor creates a group.
    EXPECT_FALSE(profile->setLove({"KR2", "two"}, -1, "g"));
    EXPECT_FALSE(profile->setLove({"KR2", "two"}, 1, "g"));
    EXPECT_FALSE(profile->setLove({"KR2", "two"}, 0, "missing"));
    EXPECT_TRUE(profile->setLove({"KR2", "two"}, 0, "g"));
    EXPECT_EQ(profile->getLoves("g"), std::vector<Love>{(Love{"KR2", "two"})});

    EXPECT_EQ(profile->removeLove("KR2", "g"), (Love{"KR2", "two"}));
    EXPECT_EQ(profile->getLoves("g"), std::vector<Love>{}) << "an emptied group stays";
    EXPECT_FALSE(profile->getLoves("missing"));

    profile->saveProfile();
    // While logged out, the saved file has no recent entry at all.
    EXPECT_EQ(fileJson(), Json::parse(R"({"loves":{"g":[]}})"));

    // The callback edits the content in memory directly, and the subscript creates group h. A
    // caller that wants the change on disk has to save afterwards.
    profile->modifyProfile([](VexoProfile::Profile& content) { content.loves["h"].push_back({"KR3", "three"}); });
    EXPECT_EQ(profile->getLoves("h")->size(), 1u);
    EXPECT_EQ(fileJson(), Json::parse(R"({"loves":{"g":[]}})")) << "nothing written";
}

TEST_F(Profile, SaveIsOwnerOnlyAlsoOverAnExistingReadableFile) {
    writeText("profile.json", R"({"loves":{}})");
    fs::permissions("profile.json", fs::perms(0644));
    // If the file did not start out readable by others, the 0600 found later would prove nothing
    // about replacing such a file.
    ASSERT_EQ(permissionBits("profile.json"), 0644u);
    std::string printed;
    auto profile = load(printed);
    profile->setAccessToken("T", newYear2025, true);
    EXPECT_EQ(permissionBits("profile.json"), 0600u);
    fs::remove("profile.json");
    profile->saveProfile();
    EXPECT_EQ(permissionBits("profile.json"), 0600u) << "a new file too";
}

TEST_F(Profile, SaveLeavesNoTemporaryFileBehind) {
    std::string printed;
    auto profile = load(printed);
    profile->setAccessToken("T", newYear2025, true);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // Comparing the full list of names means that a leftover under whatever name fails the test.
    EXPECT_EQ(names, std::vector<std::string>{"profile.json"});
}

struct UnreadableCase {
    // Becomes the last part of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string content;
};

class UnreadableProfile : public ::testing::TestWithParam<UnreadableCase> {
protected:
    TemporaryWorkingDirectory directory;
};

// The favourites in a file that cannot be read are never silently lost: the file is set aside
// before the first save, and neither message quotes it.
TEST_P(UnreadableProfile, IsReportedAndMovedAsideBeforeTheNextSave) {
    const auto& c = GetParam();
    writeText("profile.json", c.content);
    ::testing::internal::CaptureStdout();
    VexoProfile profile;
    std::string loading = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(profile.accessToken());
    // One bad part voids the whole file. In noLoves the login is well formed, and still no token
    // is taken over.
    EXPECT_TRUE(profile.getLoves().empty());
    // One newline means one line of message.
    EXPECT_EQ(std::count(loading.begin(), loading.end(), '\n'), 1) << loading;
    EXPECT_NE(loading.find("profile.json"), std::string::npos) << loading;
    EXPECT_EQ(loading.find("FAKE-TOKEN-55aa"), std::string::npos) << loading;
    EXPECT_EQ(loading.find("삼성전자"), std::string::npos) << loading;
    EXPECT_EQ(fileText("profile.json"), c.content) << "left as it is until a save";

    ::testing::internal::CaptureStdout();
    // This is the first save, so the old file has to move before the new one is written under its
    // name.
    profile.setAccessToken("NEW", newYear2025, true);
    std::string saving = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(saving.find("profile.json.bad"), std::string::npos) << saving;
    // The blank after the name matters: without it, "profile.json.bad" would satisfy this check as
    // well.
    EXPECT_NE(saving.find("profile.json "), std::string::npos) << saving;
    EXPECT_EQ(saving.find("FAKE-TOKEN-55aa"), std::string::npos) << saving;
    EXPECT_EQ(fileText("profile.json.bad"), c.content);
    EXPECT_EQ(Json::parse(fileText("profile.json"))["recent"]["accessToken"], "NEW");

    // Set aside once only: later saves simply write.
    ::testing::internal::CaptureStdout();
    profile.resetAccessToken();
    // Silence shows that the first save ended the unreadable state. A second move would print
    // again and could replace the favourites set aside.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fileText("profile.json.bad"), c.content);
}

// Each case fails in its own way: JSON cut off before its closing braces, no loves, a date given
// as text, a favourite without a name, and bytes that never occur in UTF-8. Several contain the
// token or the share name, which gives the checks for quoted content something to find.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableProfile,
    ::testing::Values(
        UnreadableCase{"invalidJson", R"({"loves":{"g":[{"isin":"KR7005930003","name":"삼성전자"}]}, "recent": {"accessToken":"FAKE-TOKEN-55aa")"},
        UnreadableCase{"noLoves", R"({"recent":{"isMock":true,"accessToken":"FAKE-TOKEN-55aa","accessTokenExpired":1,"approvalKeys":[]}})"},
        UnreadableCase{"expiryNotANumber",
                       R"({"recent":{"isMock":true,"accessToken":"FAKE-TOKEN-55aa","accessTokenExpired":"2025-01-01","approvalKeys":[]},)"
                       R"("loves":{"g":[{"isin":"KR7005930003","name":"삼성전자"}]}})"},
        UnreadableCase{"loveWithoutName", R"({"loves":{"g":[{"isin":"KR7005930003"}]}})"},
        UnreadableCase{"notUtf8Text", std::string("\xff\xfe{", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, NullRecentMeansLoggedOut) {
    writeText("profile.json", R"({"recent":null,"loves":{"g":[]}})");
    std::string printed;
    auto profile = load(printed);
    // No message, so the file counts as readable and a later save has nothing to set aside.
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(profile->accessToken());
    EXPECT_EQ(profile->getLoves("g"), std::vector<Love>{});
}

TEST_F(Profile, AWriteFailureIsPrintedAndTheChangeStaysInMemory) {
    std::string printed;
    auto profile = load(printed);
    // Made after loading, so the profile has seen a first run without a file and only the save
    // meets the folder.
    fs::create_directory("profile.json"); // a file cannot replace it
    // An empty folder could simply be removed to make room. One with content cannot.
    writeText("profile.json/inside", "x");
    ::testing::internal::CaptureStdout();
    profile->setAccessToken("FAKE-TOKEN-55aa", newYear2025, true);
    std::string saving = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(profile->accessToken(), "FAKE-TOKEN-55aa");
    EXPECT_EQ(std::count(saving.begin(), saving.end(), '\n'), 1) << saving;
    EXPECT_EQ(saving.find("FAKE-TOKEN-55aa"), std::string::npos) << saving;
    // The save has to clean up after itself on failure too.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "profile.json") << "no temporary file left";
}

TEST_F(Profile, AnUnreadableFileThatCannotBeSetAsideIsNotOverwritten) {
    // The last closing brace is absent, so the favourites are plain to a human reader but the text
    // does not parse.
    const std::string broken = R"({"loves":{"g":[{"isin":"KR7005930003","name":"삼성전자"}]})";
    writeText("profile.json", broken);
    // Every set-aside name taken, one of them by a folder.
    fs::create_directory("profile.json.bad");
    writeText("profile.json.bad/inside", "x");
    // Together with the plain .bad name, this uses up every name up to and including the last
    // number the profile may try.
    for (int number = 1; number <= VexoProfile::numberedBadFiles; ++number)
        writeText("profile.json.bad." + std::to_string(number), "earlier");
    std::string printed;
    auto profile = load(printed);
    ::testing::internal::CaptureStdout();
    // False means that nothing was written, yet the new token is in memory, as the last check
    // shows.
    EXPECT_FALSE(profile->setAccessToken("FAKE-TOKEN-55aa", newYear2025, true));
    std::string saving = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(saving.find("profile.json.bad"), std::string::npos) << saving;
    EXPECT_EQ(fileText("profile.json"), broken);
    EXPECT_EQ(profile->accessToken(), "FAKE-TOKEN-55aa");
}

// A second unreadable profile.json must not replace the first one set aside, whose favourites
// would be lost: it takes the next numbered name, which both messages tell.
TEST_F(Profile, EachUnreadableFileIsSetAsideUnderItsOwnName) {
    // Each text breaks off inside an array and names a different group, so a file that ended up
    // under the wrong name is recognised.
    const std::vector<std::string> broken{R"({"loves":{"first":[)", R"({"loves":{"second":[)", R"({"loves":{"third":[)"};
    const std::vector<std::string> names{"profile.json.bad", "profile.json.bad.1", "profile.json.bad.2"};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(names[i]);
        writeText("profile.json", broken[i]);
        std::string printed;
        // A new profile in each pass stands for a new run of the program, which has to find the
        // next free name from the files on disk.
        auto profile = load(printed);
        // The name is announced at loading, before anything moves. The blank after it keeps
        // "profile.json.bad.1" from passing for "profile.json.bad".
        EXPECT_NE(printed.find("moved to " + names[i] + " "), std::string::npos) << printed;
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(profile->saveProfile());
        const std::string saving = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(saving.ends_with("moved to " + names[i] + "\n")) << saving;
        // Looks at the earlier files again in each pass: in the third, all three must still hold
        // their own text.
        for (std::size_t kept = 0; kept <= i; ++kept) EXPECT_EQ(fileText(names[kept]), broken[kept]);
    }
}

TEST_F(Profile, SavesReportWhetherTheyWrote) {
    std::string printed;
    auto profile = load(printed);
    // This login is also needed further down, since addApprovalKey has something to save only
    // under one.
    EXPECT_TRUE(profile->setAccessToken("T", newYear2025, true));
    fs::remove("profile.json");
    fs::create_directory("profile.json"); // a file cannot replace it
    writeText("profile.json/inside", "x");
    ::testing::internal::CaptureStdout();
    // With a filled folder in the way, each of the three calls tries to write and has to report
    // the failure. The capture only keeps their messages out of the test output.
    EXPECT_FALSE(profile->addApprovalKey("K", newYear2025));
    EXPECT_FALSE(profile->resetAccessToken());
    EXPECT_FALSE(profile->saveProfile());
    ::testing::internal::GetCapturedStdout();
}

// Text that is not UTF-8 could never be encoded: storing it would make every later save fail.
TEST_F(Profile, FavouritesThatAreNotUtf8AreRefused) {
    std::string printed;
    auto profile = load(printed);
    // The byte 0xff occurs nowhere in UTF-8. The group name is tested first, then the isin, then
    // the name of a favourite.
    const std::string bad = "love \xff";
    EXPECT_FALSE(profile->addLove({"KR7000660001", "SK하이닉스"}, bad));
    EXPECT_FALSE(profile->addLove({"KR7000660001\xff", "SK하이닉스"}, "g"));
    EXPECT_TRUE(profile->addLove({"KR7000660001", "SK하이닉스"}, "g"));
    // 0xc3 opens a sequence of two bytes and the second is absent. Index 0 exists, so only the
    // text can be the reason for the refusal.
    EXPECT_FALSE(profile->setLove({"KR7005930003", "\xc3"}, 0, "g"));
    // The refused calls left no trace, not even an empty group under the bad name.
    EXPECT_EQ(profile->getLoves(), (VexoProfile::LoveGroups{{"g", {{"KR7000660001", "SK하이닉스"}}}}));
    EXPECT_TRUE(profile->saveProfile());
}

// Needs no fixture, because describe works on a record in memory and no file is involved. The
// record holds both a token and an approval key, so each would show if it were printed.
TEST(ProfileRecords, PrintedFormHidesTokenAndKeys) {
    VexoProfile::Recent recent{true, "FAKE-TOKEN-55aa", newYear2025, {{"FAKE-APPROVAL-0b0b", newYear2025}}};
    auto text = vexo::describe(recent);
    EXPECT_EQ(text.find("FAKE-TOKEN-55aa"), std::string::npos) << text;
    EXPECT_EQ(text.find("FAKE-APPROVAL-0b0b"), std::string::npos) << text;
}

} // namespace
