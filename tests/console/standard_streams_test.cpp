/*
 * Runs the console with chosen arguments, input and standard output, and checks its exit code, its
 * printed lines and its standard error. The tests cover an output that cannot be written, command
 * words holding bytes that are no valid UTF-8, and input lines around the 1 MiB limit. Most tests
 * walk a table of cases, and SCOPED_TRACE puts the name of the case into a failure message.
 * Wherever a test asks whether the run timed out, it does so first and gives up there, as the exit
 * code of such a run would say nothing.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo::testing {
namespace {

using Lines = std::vector<std::string>;

class StandardStreamsTest : public ConsoleTest {
protected:
    // The number of times `part` occurs in `text`.
    static std::size_t occurrences(const std::string& text, const std::string& part) {
        // The search goes on behind the whole match, so overlapping matches count once: "aa"
        // occurs once in "aaa". `part` must not be empty, or the position would stay where it is
        // and the loop would not end.
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }
};

TEST_F(StandardStreamsTest, AFailedStandardOutputIsReportedOnceAndEndsWithCodeThree) {
    writeCatalogue();
    storeLogin();
    struct Case {
        const char* name;
        std::vector<std::string> arguments; // none: the lines are typed in
        Lines lines;
        std::string standardOutput; // empty: closed
        int exitCode;
        std::string report;
    };
    // These are the system's texts for ENOSPC, which a write to /dev/full gives, and for EBADF,
    // which a write to a closed descriptor gives.
    const std::string full = "Standard output: No space left on device\n";
    const std::string closed = "Standard output: Bad file descriptor\n";
    const Case cases[] = {
        {"one-shot on a full device", {"look", "삼성"}, {}, "/dev/full", 3, full},
        {"one-shot closed", {"look", "삼성"}, {}, "", 3, closed},
        {"typed on a full device", {}, {"look 삼성", "look 전자", "quit"}, "/dev/full", 3, full},
        {"typed closed", {}, {"look 삼성", "look 전자"}, "", 3, closed},
        // Codes other than success stay what they are.
        {"an unknown command on a full device", {"bogus"}, {}, "/dev/full", 2, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleOptions options;
        options.input = typed(c.lines);
        options.standardOutput = c.standardOutput;
        const ConsoleRun run = runConsole(c.arguments, options);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The typed cases run two commands that print, so a report for each failed write would be
        // counted twice here.
        EXPECT_EQ(occurrences(run.err, "Standard output: "), 1u) << run.err;
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
    }
}

TEST_F(StandardStreamsTest, ACommandWhoseOutputFailsStillStoresItsData) {
    // The portal serves one product for today, which is why the stored file has two lines below,
    // with the product in the second.
    portal.products(yyyyMMdd(now()), 1, {"[" + FakePortals::item("005930", samsungIsin, "삼성전자") + "]"});
    ConsoleOptions options;
    options.standardOutput = "/dev/full";
    const ConsoleRun run = runConsole({"update", "shop"}, options);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 3);
    const Lines stored = fileLines("data/shop-products.csv");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_NE(stored[1].find("삼성전자"), std::string::npos);
}

TEST_F(StandardStreamsTest, BytesOfNoUtf8SequenceInACommandWordAreEscaped) {
    struct Case {
        const char* name;
        std::string word;
        std::string shown;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows:
    // "\x9B31mX" would be read as the escape 9B31, and the b after \x80 would join that escape.
    // 0xC0 0xAF is the two-byte spelling of "/", which UTF-8 forbids, so both bytes are escaped.
    const Case cases[] = {
        {"an 8-bit control sequence introducer", "\x9B" "31mX", "\\x9B31mX"},
        {"a lone continuation byte", "a\x80" "b", "a\\x80b"},
        {"a cut 3-byte sequence", "\xEC\x82", "\\xEC\\x82"},
        {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
        {"Hangul", "삼성전자", "삼성전자"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConsoleRun once = console({c.word});
        // The same unknown word ends a one-shot run with 2 but leaves a typed session at 0.
        EXPECT_EQ(once.exitCode, 2);
        EXPECT_EQ(commandLines(once), Lines{"Unknown command: " + c.shown});
        const ConsoleRun typedRun = interactive({c.word});
        EXPECT_EQ(typedRun.exitCode, 0);
        EXPECT_EQ(commandLines(typedRun), Lines{"Unknown command: " + c.shown});
        for (const ConsoleRun* run : {&once, &typedRun})
            EXPECT_TRUE(isValidUtf8(run->out) && isValidUtf8(run->err));
    }
}

TEST_F(StandardStreamsTest, AnInputLineLongerThanOneMebibyteIsDroppedAndTheNextLineRuns) {
    constexpr std::size_t limit = std::size_t{1} << 20;
    const std::string ignored = "Input line longer than 1 MiB: ignored";
    struct Case {
        const char* name;
        std::string input;
        Lines printed;
    };
    // The carriage return does not count towards the limit: 1048576 bytes and "\r\n" still run as
    // a command, and one byte more is dropped. "look " and 1048576 letters are five bytes over.
    // The limit holds for the whole line, not for a word. A long line without a newline is still
    // reported when the input ends.
    const Case cases[] = {
        {"a 2 MiB line", std::string(2 * limit, 'x') + "\nlocalize on\n", {ignored, "Localization on"}},
        {"a long command word", "look " + std::string(limit, 'x') + "\nlocalize on\n", {ignored, "Localization on"}},
        {"a long line cut by the end of the input", "localize on\n" + std::string(2 * limit, 'x'),
         {"Localization on", ignored}},
        {"a line of exactly 1 MiB", std::string(limit, 'y') + "\r\nlocalize on\n",
         {"Unknown command: " + std::string(limit, 'y'), "Localization on"}},
        {"a line one byte longer", std::string(limit + 1, 'y') + "\r\nlocalize on\n", {ignored, "Localization on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConsoleRun run = runConsoleWithInput(c.input);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(commandLines(run), c.printed);
    }
}

} // namespace
} // namespace vexo::testing
