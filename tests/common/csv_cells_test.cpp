/*
 * Checks how CSV text is split into lines and cells without building a table. The reader is driven
 * by calling nextLine, then nextCell for each cell, with tookWholeLine telling whether the cells
 * taken match the line exactly.
 */
#include "vexome/common/csv_cells.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexo {
namespace {

TEST(CsvCells, CountsTheNonEmptyLines) {
    // One carriage return at the end of a line belongs to the line ending, so "\r" holds no line,
    // while "\r\r\n" leaves one as content and counts.
    const std::vector<std::pair<std::string, std::size_t>> cases{
        {"", 0},        {"\n\n", 0},         {"a", 1},           {"a\n", 1},          {"a\n\nb", 2},
        {"a\r\n\r\nb\r\n", 2}, {"\r", 0},   {"\r\r\n", 1},      {",\n", 1},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(countCsvLines(text), lines) << ::testing::PrintToString(text);
}

// The cells of every line, as the reader hands them out.
std::vector<std::vector<std::string>> cellsOf(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    CsvCellReader reader(text);
    while (reader.nextLine()) {
        auto& cells = lines.emplace_back();
        while (!reader.tookWholeLine()) cells.emplace_back(reader.nextCell());
    }
    return lines;
}

TEST(CsvCells, ReaderHandsOutTheCellsOfEachLine) {
    using Lines = std::vector<std::vector<std::string>>;
    // Blank lines are skipped, but empty cells are kept: "c,,d" has three cells and "," has two.
    EXPECT_EQ(cellsOf("a,b\n\nc,,d"), (Lines{{"a", "b"}, {"c", "", "d"}}));
    EXPECT_EQ(cellsOf("a,b\r\n\r\n,\r\n"), (Lines{{"a", "b"}, {"", ""}}));
    EXPECT_EQ(cellsOf("\n\nlong cell of more than eight bytes,x\n"), (Lines{{"long cell of more than eight bytes", "x"}}));
    EXPECT_EQ(cellsOf("\r\r\n"), (Lines{{"\r"}}));
    EXPECT_TRUE(cellsOf("\n\r\n\n").empty());
}

TEST(CsvCells, ReaderTellsWhetherALineWasTakenExactly) {
    CsvCellReader reader("a,b,c\nnext,line\n");
    ASSERT_TRUE(reader.nextLine());
    EXPECT_EQ(reader.nextCell(), "a");
    EXPECT_EQ(reader.nextCell(), "b");
    EXPECT_FALSE(reader.tookWholeLine());
    EXPECT_EQ(reader.line(), "a,b,c");
    // A line left half taken is skipped whole.
    ASSERT_TRUE(reader.nextLine());
    EXPECT_EQ(reader.nextCell(), "next");
    EXPECT_EQ(reader.nextCell(), "line");
    EXPECT_TRUE(reader.tookWholeLine());
    // Asking for one cell too many gives an empty cell and turns tookWholeLine false, so it
    // reports both too few and too many cells.
    EXPECT_EQ(reader.nextCell(), "");
    EXPECT_FALSE(reader.tookWholeLine());
    EXPECT_EQ(reader.line(), "next,line");
    EXPECT_FALSE(reader.nextLine());
}

} // namespace
} // namespace vexo
