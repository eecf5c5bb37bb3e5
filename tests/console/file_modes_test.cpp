/*
 * Runs the console under a chosen umask, lets it write the balance tables or the login profile,
 * and reads the permission bits back. The parameterised tests take their umask, and the mode of a
 * file that is already there, from the tables below them; one more test repeats the run to see
 * that a mode set by hand lasts. Each test first makes sure that the console really wrote the
 * file, since the mode of an untouched file would prove nothing.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "support/file_mode.hpp"

// What the console writes follows the umask it was started with, as a newly created file
// would, and never opens up a file the user has closed; the login profile is owner-only always.

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The tables "open bag" writes from the fake broker's balance.
const std::vector<fs::path> balanceTables{"data/account-stocks.csv", "data/account-amount.csv"};

ConsoleOptions withUmask(mode_t umask) {
    ConsoleOptions options;
    options.umask = umask;
    return options;
}

struct TableModeCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    mode_t umask;
    std::optional<unsigned> existing; // the mode the table already has; empty: no table yet
    unsigned expected;
};

class TableModes : public ConsoleTest, public ::testing::WithParamInterface<TableModeCase> {
protected:
    TableModes() {
        writeCatalogue();
        storeLogin();
    }
};

TEST_P(TableModes, FollowTheUmaskAndTheReplacedFile) {
    const TableModeCase& c = GetParam();
    if (c.existing) {
        for (const fs::path& table : balanceTables) {
            // The old text serves as a marker: if it is still there after the run, the table was
            // not rewritten.
            writeText(table, "old\n");
            // Setting permissions is not subject to the umask of the test process, unlike creating
            // the file, so the case starts from exactly this mode.
            fs::permissions(table, fs::perms(*c.existing));
            ASSERT_EQ(permissionBits(table), *c.existing);
        }
    }
    const ConsoleRun run = runConsole({"open", "bag"}, withUmask(c.umask));
    ASSERT_FALSE(run.timedOut);
    const Lines lines = commandLines(run);
    ASSERT_TRUE(hasLine(lines, "wrote account-stocks.csv with 1")) << run.out;
    ASSERT_TRUE(hasLine(lines, "wrote account-amount.csv with 1")) << run.out;
    for (const fs::path& table : balanceTables) {
        EXPECT_NE(fileText(table), "old\n") << table << " was rewritten";
        EXPECT_EQ(permissionBits(table), c.expected) << table << " mode " << std::oct << permissionBits(table);
    }
}

// Each expected mode is the starting mode without the umask's bits. A new table starts from 0644,
// so umask 027 gives 0640 and umask 000 gives 0644, not 0666. A replaced table starts from its own
// mode: 0604 under 027 loses the read bit for others and ends as 0600.
INSTANTIATE_TEST_SUITE_P(
    Table, TableModes,
    ::testing::Values(TableModeCase{"newUnderUmask077", 077, std::nullopt, 0600},
                      TableModeCase{"newUnderUmask022", 022, std::nullopt, 0644},
                      TableModeCase{"newUnderUmask027", 027, std::nullopt, 0640},
                      TableModeCase{"newUnderUmask000", 000, std::nullopt, 0644},
                      TableModeCase{"chmodded0600UnderUmask022", 022, 0600, 0600},
                      TableModeCase{"chmodded0600UnderUmask000", 000, 0600, 0600},
                      TableModeCase{"chmodded0640UnderUmask022", 022, 0640, 0640},
                      TableModeCase{"chmodded0604UnderUmask027", 027, 0604, 0600},
                      TableModeCase{"readableUnderUmask077", 077, 0644, 0600}),
    [](const auto& info) { return std::string(info.param.name); });

// The one run's tables stay as the user closed them in the next run, and the next after it.
TEST_F(TableModes, AChmodOfATableOutlivesItsRewrites) {
    // This is a plain TEST_F on a parameterised fixture, so GetParam() must not be called in it.
    ASSERT_TRUE(hasLine(commandLines(runConsole({"open", "bag"}, withUmask(022))), "wrote account-amount.csv with 1"));
    for (const fs::path& table : balanceTables) {
        ASSERT_EQ(permissionBits(table), 0644u) << table;
        fs::permissions(table, fs::perms(0600));
    }
    // The second round starts from a file the console itself wrote, so it shows that the mode is
    // carried on from one rewrite to the next.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(hasLine(commandLines(runConsole({"open", "bag"}, withUmask(022))), "wrote account-amount.csv with 1"));
        for (const fs::path& table : balanceTables) EXPECT_EQ(permissionBits(table), 0600u) << table << " run " << run;
    }
}

struct ProfileModeCase {
    const char* name;
    mode_t umask;
    std::optional<unsigned> existing; // the mode of a profile without a login; empty: none yet
};

class ProfileModes : public ConsoleTest, public ::testing::WithParamInterface<ProfileModeCase> {};

TEST_P(ProfileModes, TheLoginIsSavedOwnerOnly) {
    const ProfileModeCase& c = GetParam();
    if (c.existing) {
        // A readable profile that holds no login yet; saving the token must narrow its mode, not
        // keep it as a table's would be kept.
        writeText("profile.json", R"({"loves":{}})");
        fs::permissions("profile.json", fs::perms(*c.existing));
    }
    const ConsoleRun run = runConsole({"login", "mock"}, withUmask(c.umask));
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(commandLines(run), Lines{"Success"}) << run.out;
    // Without the token in the file, the mode check below would say nothing about a saved login.
    ASSERT_NE(fileText("profile.json").find(FakeBroker::accessToken), std::string::npos) << "the login is saved";
    EXPECT_EQ(permissionBits("profile.json"), 0600u) << std::oct << permissionBits("profile.json");
}

// Under umask 000 nothing is masked away, so 0600 there can only come from the console's own
// choice of mode.
INSTANTIATE_TEST_SUITE_P(Table, ProfileModes,
                         ::testing::Values(ProfileModeCase{"newUnderUmask000", 000, std::nullopt},
                                           ProfileModeCase{"newUnderUmask022", 022, std::nullopt},
                                           ProfileModeCase{"readableUnderUmask000", 000, 0644},
                                           ProfileModeCase{"readableUnderUmask022", 022, 0666}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vexo::testing
