/*
 * Fixes the console's vocabulary at compile time: the enum names the commands, and commandTable
 * gives each one its typed text and whether it needs a login. Enum values double as row indexes,
 * which a static_assert checks, so going from command to row is a plain array access, while going
 * from text to command is a search. getCommand uses that search to split a typed line into a
 * ParsedLine.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Every console command, in table order.
enum class VexoCommand {
    // Cases count up from 0 without gaps, and that number is the row index. Inserting one in the
    // middle therefore shifts the ordinals of all rows after it.
    quit,
    loginMock,
    loginReal,
    logout,
    top,
    topAll,
    buy,
    buyCheck,
    sell,
    cancel,
    modify,
    openBag,
    now,
    nowAll,
    candle,
    candleAll,
    candleDay,
    candleWeek,
    candleValidate,
    investor,
    investorAll,
    shorts,
    shortsAll,
    index,
    indexPortfolio,
    loadShop,
    updateShop,
    look,
    loadIndex,
    updateIndex,
    holiday,
    showcase,
    loves,
    love,
    hate,
    localizeNames,
    // Typed as "localize" alone; a following word other than "names" arrives as its argument.
    localizeOnOff,
    test,
    real,
    db,
    news,
    newsAll,
};

struct CommandRow {
    // Repeats the row's position in writing, so that tableFollowsDeclaration can notice a moved or
    // missing row.
    std::size_t ordinal;
    VexoCommand command;
    std::string_view text; // as typed: one word or two words joined by one blank
    bool loginNeeded;
};

// The one table of commands.
inline constexpr std::array<CommandRow, 42> commandTable{{
    {0, VexoCommand::quit, "quit", false},
    {1, VexoCommand::loginMock, "login mock", false},
    {2, VexoCommand::loginReal, "login real", false},
    {3, VexoCommand::logout, "logout", true},
    {4, VexoCommand::top, "top", true},
    {5, VexoCommand::topAll, "top all", true},
    {6, VexoCommand::buy, "buy", true},
    {7, VexoCommand::buyCheck, "buy check", true},
    {8, VexoCommand::sell, "sell", true},
    {9, VexoCommand::cancel, "cancel", true},
    {10, VexoCommand::modify, "modify", true},
    {11, VexoCommand::openBag, "open bag", true},
    {12, VexoCommand::now, "now", true},
    {13, VexoCommand::nowAll, "now all", true},
    {14, VexoCommand::candle, "candle", true},
    {15, VexoCommand::candleAll, "candle all", true},
    {16, VexoCommand::candleDay, "candle day", true},
    {17, VexoCommand::candleWeek, "candle week", true},
    {18, VexoCommand::candleValidate, "candle validate", false},
    {19, VexoCommand::investor, "investor", true},
    {20, VexoCommand::investorAll, "investor all", true},
    {21, VexoCommand::shorts, "shorts", false},
    {22, VexoCommand::shortsAll, "shorts all", false},
    {23, VexoCommand::index, "index", false},
    {24, VexoCommand::indexPortfolio, "index portfolio", false},
    {25, VexoCommand::loadShop, "load shop", false},
    {26, VexoCommand::updateShop, "update shop", false},
    {27, VexoCommand::look, "look", false},
    {28, VexoCommand::loadIndex, "load index", false},
    {29, VexoCommand::updateIndex, "update index", false},
    {30, VexoCommand::holiday, "holiday", false},
    {31, VexoCommand::showcase, "showcase", false},
    {32, VexoCommand::loves, "loves", false},
    {33, VexoCommand::love, "love", false},
    {34, VexoCommand::hate, "hate", false},
    {35, VexoCommand::localizeNames, "localize names", false},
    {36, VexoCommand::localizeOnOff, "localize", false},
    {37, VexoCommand::test, "test", true},
    {38, VexoCommand::real, "real", true},
    {39, VexoCommand::db, "db", false},
    {40, VexoCommand::news, "news", false},
    {41, VexoCommand::newsAll, "news all", false},
}};

// Walks the rows, not the enum, so a case added at the end must be given its row and the array
// size raised by hand. A size raised without a row is caught: the filler row has ordinal 0, which
// differs from its index.
constexpr bool tableFollowsDeclaration() {
    for (std::size_t i = 0; i < commandTable.size(); ++i)
        if (commandTable[i].ordinal != i || static_cast<std::size_t>(commandTable[i].command) != i) return false;
    return true;
}
static_assert(tableFollowsDeclaration(), "a row's ordinal is its position and its case's position");

// Relies on the assertion above instead of searching: look has the value 27 and reads
// commandTable[27].
constexpr const CommandRow& commandRow(VexoCommand command) {
    return commandTable[static_cast<std::size_t>(command)];
}
constexpr std::string_view commandText(VexoCommand command) { return commandRow(command).text; }
// Set per command, not per first word: "candle" needs a login, "candle validate" does not.
constexpr bool needsLogin(VexoCommand command) { return commandRow(command).loginNeeded; }

// The command typed exactly so (case-sensitive).
std::optional<VexoCommand> commandOf(std::string_view text);

// A command line taken apart.
struct ParsedLine {
    // Empty when no command matched; the arguments are then empty too, so the typed words are not
    // kept here.
    std::optional<VexoCommand> command;
    // The words after the command: "buy check 005930 10" leaves "005930" and "10".
    std::vector<std::string> arguments;
};

// Splits at blanks only (tabs are part of a word), runs of blanks making no empty words; the
// first two words are tried as a command before the first word alone.
ParsedLine getCommand(std::string_view line);

} // namespace vexo
