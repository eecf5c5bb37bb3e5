/*
 * Holds the command table and the line parser to each other. The first two tests walk commandTable
 * itself, so a new row is checked for a unique text and a working lookup without being named here,
 * but the login set and the row count must be updated with the table. The last test sends whole
 * lines through getCommand and compares the command and the arguments left over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "command_table.hpp"

namespace vexo {
namespace {

TEST(CommandTable, GatesExactlyTheAccountCommandsByOrdinal) {
    std::set<std::size_t> gated;
    for (const CommandRow& row : commandTable)
        if (row.loginNeeded) gated.insert(row.ordinal);
    // Ordinals 18 and 21 to 36 are absent, so a row there that asks for a login fails just as a
    // listed one that stops asking does.
    const std::set<std::size_t> expected{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 37, 38};
    EXPECT_EQ(gated, expected);
}

TEST(CommandTable, EveryTextFindsItsOwnCommand) {
    std::set<std::string_view> texts;
    for (const CommandRow& row : commandTable) {
        // insert reports false for a text already in the set, so two rows sharing a text fail
        // here.
        EXPECT_TRUE(texts.insert(row.text).second) << row.text;
        EXPECT_EQ(commandOf(row.text), row.command) << row.text;
    }
    EXPECT_EQ(commandTable.size(), 42u);
    EXPECT_EQ(commandText(VexoCommand::localizeOnOff), "localize");
    EXPECT_EQ(commandText(VexoCommand::candleAll), "candle all");
}

TEST(GetCommand, SplitsAtBlanksAndPrefersTwoWordCommands) {
    struct Case {
        std::string line;
        std::optional<VexoCommand> command;
        std::vector<std::string> arguments;
    };
    // A run of blanks separates like one, so "candle  all" joins to candleAll with nothing left
    // over, while "candle 005930" joins to no command and falls back to its first word. A tab does
    // not separate, and a line without a command yields no arguments either, as "bogus words"
    // shows.
    const Case cases[] = {
        {"candle all 005930", VexoCommand::candleAll, {"005930"}},
        {"candle 005930", VexoCommand::candle, {"005930"}},
        {"top all extra", VexoCommand::topAll, {"extra"}},
        {"candle  all", VexoCommand::candleAll, {}},
        {"   now", VexoCommand::now, {}},
        {"now   005930  ", VexoCommand::now, {"005930"}},
        {"buy check 005930 100", VexoCommand::buyCheck, {"005930", "100"}},
        {"buy 005930 100 1", VexoCommand::buy, {"005930", "100", "1"}},
        {"localize names extra", VexoCommand::localizeNames, {"extra"}},
        {"localize on", VexoCommand::localizeOnOff, {"on"}},
        {"quit x", VexoCommand::quit, {"x"}},
        {"top\tall", std::nullopt, {}},
        {"now\t005930", std::nullopt, {}},
        {"QUIT", std::nullopt, {}},
        {"Quit", std::nullopt, {}},
        {"", std::nullopt, {}},
        {"   ", std::nullopt, {}},
        {"bogus words", std::nullopt, {}},
        // Only the first two words are joined: "open bag" needs both.
        {"open", std::nullopt, {}},
        {"open  bag", VexoCommand::openBag, {}},
    };
    for (const auto& c : cases) {
        ParsedLine parsed = getCommand(c.line);
        EXPECT_EQ(parsed.command, c.command) << "'" << c.line << "'";
        EXPECT_EQ(parsed.arguments, c.arguments) << "'" << c.line << "'";
    }
}

} // namespace
} // namespace vexo
