/*
 * Starts the console on a prepared folder and checks what the start itself does before the command
 * runs: it makes the folders, loads the catalogue, resumes a stored login or passes over it, and
 * clears away old temporary files. Each test that needs files writes them first, since the start
 * reads them, and then looks at the output, the exit code and the folder. Runs within one test
 * share the folder, so a later start finds what an earlier one left.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "console_fixture.hpp"
#include "support/ended_process.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::floor;
using std::chrono::seconds;

class StartupTest : public ConsoleTest {};

TEST_F(StartupTest, EmptyFolderGetsItsFoldersAndNoLogin) {
    ConsoleRun run = console({"showcase"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(fs::is_directory("log"));
    EXPECT_TRUE(fs::is_directory("data"));
    auto lines = run.lines();
    ASSERT_FALSE(lines.empty());
    // Without a catalogue the product has a number but no name, so the line ends in a blank.
    EXPECT_EQ(lines.back(), "current product 005930 ");
    EXPECT_EQ(run.out.find("resume"), std::string::npos) << run.out;
    EXPECT_EQ(console({"logout"}).exitCode, 1);

    // A second start in the same folder is the same start.
    ConsoleRun again = console({"showcase"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, run.out);
}

TEST_F(StartupTest, LoadsTheCatalogueBeforeNamingTheCurrentProduct) {
    writeCatalogue();
    auto lines = console({"showcase"}).lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "load products 3 with 3 key"), lines.end());
    EXPECT_EQ(lines.back(), "current product 005930 삼성전자");
}

TEST_F(StartupTest, ResumesALoginThatIsStillValid) {
    // The time is cut to whole seconds so that the stored expiry and the printed one can agree. A
    // minute leaves the login valid while both runs below take place.
    const Date expiry = floor<seconds>(now()) + std::chrono::minutes(1);
    storeLogin(true, expiry);
    ConsoleRun run = console({"modify"});
    EXPECT_EQ(run.exitCode, 0);
    auto lines = run.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "resume mock login expired at " + yyyyMMdd_HHmmss_forTime(expiry));
    // commandLines leaves out what the start prints, so the resume line does not show up here
    // although lines() holds it.
    EXPECT_TRUE(commandLines(run).empty());

    storeLogin(false, expiry);
    EXPECT_EQ(console({"modify"}).lines().front(), "resume real login expired at " + yyyyMMdd_HHmmss_forTime(expiry));
}

TEST_F(StartupTest, ExpiredLoginsStayLoggedOutWithoutAWord) {
    // Cutting down to the second puts the first expiry at or before the present moment, so it is
    // the closest case to a valid login. The second is long past.
    for (Date expiry : {floor<seconds>(now()), floor<seconds>(now()) - std::chrono::hours(1)}) {
        storeLogin(true, expiry);
        const std::string before = fileText("profile.json");
        ConsoleRun run = console({"logout"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out.find("resume"), std::string::npos) << run.out;
        EXPECT_EQ(commandLines(run), std::vector<std::string>{"Need to login"});
        // An expired login stays in the profile as it was; neither the start nor the refused
        // logout rewrites the file.
        EXPECT_EQ(fileText("profile.json"), before);
    }
}

TEST_F(StartupTest, AStoredRealLoginNeedsTheRealCredentialFile) {
    // The login would be valid for another hour, so the missing credential file is the one thing
    // that can stop it from being resumed.
    storeLogin(false, now() + std::chrono::hours(1));
    fs::remove("real-server.json");
    ConsoleRun run = console({"logout"});
    EXPECT_EQ(run.exitCode, 1);
    auto lines = run.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("real-server.json"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("resume"), std::string::npos);
}

// Writes cut short by a kill leave temporary files, some holding the token: the next start
// removes those whose process has ended, in the working folder and in data/.
TEST_F(StartupTest, RemovesTemporaryFilesLeftByEndedProcesses) {
    const std::string ended = std::to_string(endedProcessId());
    fs::create_directories("data");
    // The process id stands between "tmp-" and the last number. Process 1 runs as long as the
    // system does, so its file has to stay.
    const std::vector<std::pair<std::string, bool>> files{
        {".profile.json.tmp-" + ended + "-0", true},
        {"data/.shop-products.csv.tmp-" + ended + "-4", true},
        {".profile.json.tmp-1-0", false}, // its process still runs
    };
    for (const auto& [name, removed] : files) writeText(name, FakeBroker::accessToken);
    EXPECT_EQ(console({"showcase"}).exitCode, 0);
    for (const auto& [name, removed] : files) EXPECT_EQ(fs::exists(name), !removed) << name;
}

} // namespace
} // namespace vexo::testing
