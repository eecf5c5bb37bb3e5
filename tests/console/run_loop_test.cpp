/*
 * Runs the console once per command, or with several lines on its input, and checks the exit code
 * and the printed lines. In a one-shot run the arguments act as one line, so {"localize", "on"}
 * and {"localize on"} do the same, and the exit code tells how the command went. With lines on the
 * input, a refused command only prints its message, the loop goes on, and the exit code stays 0.
 */
#include <string>
#include <vector>

#include "console_fixture.hpp"

namespace vexo::testing {
namespace {

using Lines = std::vector<std::string>;

class RunLoopTest : public ConsoleTest {};

TEST_F(RunLoopTest, OneShotExitCodesLoggedOut) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        Lines printed;
    };
    // 1 means a login is missing and 2 that the command is unknown. Bad arguments to a known
    // command, such as "Missing day", still end with 0.
    const Case cases[] = {
        {{"logout"}, 1, {"Need to login"}},
        {{"modify"}, 1, {"Need to login"}},
        {{"buy"}, 1, {"Need to login"}},
        {{"test"}, 1, {"Need to login"}},
        {{"now"}, 1, {"Need to login"}},
        {{"bogus"}, 2, {"Unknown command: bogus"}},
        {{"foo", "bar"}, 2, {"Unknown command: foo bar"}},
        {{"QUIT"}, 2, {"Unknown command: QUIT"}},
        {{""}, 2, {"Unknown command: "}},
        {{"quit"}, 0, {}},
        {{"showcase"}, 0, {}},
        {{"loves"}, 0, {}},
        // Needs no login; without a catalogue the current product is not one it knows.
        {{"shorts"}, 0, {"Invalid product 005930"}},
        {{"candle", "validate"}, 0, {"candle validate: not available yet"}},
        {{"real"}, 1, {"Need to login"}},
        {{"news", "2023"}, 0, {"Missing day"}},
        {{"localize", "on"}, 0, {"Localization on"}},
        {{"localize on"}, 0, {"Localization on"}},
    };
    for (const auto& c : cases) {
        ConsoleRun run = console(c.arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.front();
        EXPECT_EQ(commandLines(run), c.printed) << c.arguments.front();
    }
}

TEST_F(RunLoopTest, OneShotExitCodesLoggedIn) {
    storeLogin();
    struct Case {
        std::vector<std::string> arguments;
        Lines printed;
    };
    // An empty argument and a doubled blank both vanish: {"candle", "", "all"} and {"candle  all"}
    // are read as "candle all".
    const Case cases[] = {
        {{"modify"}, {}},
        {{"buy"}, {"Missing buy paramters: buy (PNO) (PRICE) (QUANTITY)"}},
        {{"test", "002"}, {}},
        {{"test", "001", "002"}, {}},
        {{"test"}, {}},
        {{"test", "001"}, {"FINISHED"}},
        {{"real", "005930", "on"}, {"WebSocket listening on for 005930"}},
        {{"candle", "", "all"}, {"candle all: not available yet"}},
        {{"candle  all"}, {"candle all: not available yet"}},
        {{"candle", "005930"}, {"candle: not available yet"}},
    };
    for (const auto& c : cases) {
        ConsoleRun run = console(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.front();
        // The resume line comes first; the command's lines follow the start-up.
        EXPECT_EQ(commandLines(run), c.printed) << c.arguments.front();
    }
}

TEST_F(RunLoopTest, InteractiveLinesAreParsedAtBlanksOnly) {
    // Leading and repeated blanks are dropped, but a tab stays part of the word, so "localize\ton"
    // is one unknown command. Case counts, and an empty line is an unknown command with an empty
    // name, not the end of the input.
    ConsoleRun run = interactive({
        "   localize on",
        "localize  off",
        "localize\ton",
        "",
        "QUIT",
        "Quit",
        "top\tall",
        "logout",
        "modify",
        "loves",
        "showcase",
        "news 2023",
        "quit x",
        "localize on",
    });
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    const Lines expected{
        "Localization on",
        "Localization off",
        "Unknown command: localize\ton",
        "Unknown command: ",
        "Unknown command: QUIT",
        "Unknown command: Quit",
        "Unknown command: top\tall",
        "Need to login",
        "Need to login",
        "Missing day",
    };
    EXPECT_EQ(commandLines(run), expected);
    // "quit x" ends the loop without a line of its own, so the "localize on" after it is not
    // carried out.
    EXPECT_EQ(run.lines().back(), "Missing day");
}

TEST_F(RunLoopTest, TheEndOfTheInputEndsTheLoop) {
    // The last line has no newline and is carried out all the same.
    ConsoleRun run = runConsoleWithInput("localize on\nlocalize off");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(commandLines(run), (Lines{"Localization on", "Localization off"}));

    ConsoleRun nothing = runConsoleWithInput("");
    ASSERT_FALSE(nothing.timedOut);
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(commandLines(nothing).empty());
}

TEST_F(RunLoopTest, CarriageReturnsOfWindowsLineEndsAreNotPartOfTheLine) {
    // If the carriage return were kept, "quit\r" would be an unknown command and the third line
    // would run too.
    ConsoleRun run = runConsoleWithInput("localize on\r\nquit\r\nlocalize off\r\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(commandLines(run), (Lines{"Localization on"}));
}

} // namespace
} // namespace vexo::testing
