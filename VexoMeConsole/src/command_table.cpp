/*
 * Turns a typed line into a command and its arguments by exact match against commandTable, leaving
 * both empty when nothing matches.
 */
#include "command_table.hpp"

#include "vexome/common/text.hpp"

namespace vexo {

std::optional<VexoCommand> commandOf(std::string_view text) {
    for (const CommandRow& row : commandTable)
        if (row.text == text) return row.command;
    return std::nullopt;
}

namespace {

std::vector<std::string> suffixStrings(const std::vector<std::string>& pieces, std::size_t from) {
    if (from >= pieces.size()) return {};
    return {pieces.begin() + static_cast<std::ptrdiff_t>(from), pieces.end()};
}

} // namespace

ParsedLine getCommand(std::string_view line) {
    const std::vector<std::string> pieces = nonEmptyPieces(line, ' ');
    // Trying one word first would read "top all" as "top" with the argument "all".
    if (pieces.size() >= 2) {
        if (auto command = commandOf(pieces[0] + " " + pieces[1])) return {command, suffixStrings(pieces, 2)};
    }
    // A blank line looks up the empty text, which no row has.
    if (auto command = commandOf(pieces.empty() ? std::string() : pieces[0]))
        return {command, suffixStrings(pieces, 1)};
    return {};
}

} // namespace vexo
