/*
 * Checks CSV writing, appending, reading, reading of the first rows, merging and cell splitting
 * against exact file text, records and error payloads. The sample record has three columns, and
 * its side is stored as 02 for buy and 01 for sell. Tests that touch files share a fixture with a
 * temporary folder per test; it also clears the process-wide table of localized names before and
 * after, because header writing and header checks look there when given names(). A typical test
 * puts text on disk, runs one operation and compares the whole file, which also shows whether a
 * failed call left the table unchanged. The last group feeds text from memory straight to the
 * splitter and the parser.
 */
#include "vexome/common/csv_table.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "vexome/common/errors.hpp"
#include "vexome/context/local_context.hpp"
#include "support/csv_orders.hpp"
#include "vexome/common/record_codec.hpp"


namespace vexo {
namespace {

namespace fs = std::filesystem;
using csvtest::Order;
using csvtest::Side;
using csvtest::readFile;
using csvtest::writeFile;
using Case = GeneralError::Case;

// Runs `action`, which must fail with the given GeneralError case and payload.
void expectGeneralError(const std::function<void()>& action, Case which, std::vector<ErrorPayload> payload = {}) {
    // Only GeneralError is caught, so an exception of another type escapes and gtest reports it as
    // the failure. The payload is compared in full: leaving the argument out demands an empty
    // payload, it does not skip the comparison.
    try {
        action();
        ADD_FAILURE() << "no error, expected " << GeneralError::caseName(which);
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), which) << error.text();
        EXPECT_EQ(error.payload(), payload) << error.text();
    }
}

// These records and the text below describe the same table, byte for byte, and are compared in
// both directions. Change one and the other must follow.
const std::vector<Order> twoOrders{{"A1", "first", Side::buy}, {"B2", "second", Side::sell}};
constexpr std::string_view twoOrdersText = "code,note,side\nA1,first,02\nB2,second,01\n";

// The usual merge function of these tests: added records come first and stored ones follow, with
// no removal of duplicates. The order is visible in the rewritten file, so the merge tests depend
// on it.
std::vector<Order> keepAll(const std::vector<Order>& added, std::vector<Order> stored) {
    std::vector<Order> all = added;
    all.insert(all.end(), stored.begin(), stored.end());
    return all;
}

class CsvTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared context outlives a single test, so a localized name left in it would change
        // which headers the next test writes and accepts.
        LocalContext::shared().localNamesDic.clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps tests apart and the process id keeps parallel runs apart. The folder
        // is still removed first, since an earlier process with the same id may have left one
        // behind.
        folder_ = fs::temp_directory_path() /
                  ("vexo-csv-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        LocalContext::shared().localNamesDic.clear();
        // The overload taking an error code does not report a failed removal by throwing, so
        // cleanup cannot turn a passed test into a failed one.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path file(const std::string& name = "orders.csv") const { return folder_ / name; }

    // The localized names the console passes to its tables.
    static const ColumnNames* names() { return &LocalContext::shared(); }

    // Writes into the shared table that names() points to, so the name holds for later calls in
    // the same test that pass names(). A second call for the same field overwrites the first.
    static void localize(const std::string& field, const std::string& localized) {
        LocalContext::shared().localNamesDic[field] = LocalName{field, localized};
    }

    fs::path folder_;
};

// --- Writing -----------------------------------------------------------------------------------

TEST_F(CsvTable, WritesHeaderAndOneLinePerRecord) {
    writeCsv(twoOrders, file());
    EXPECT_EQ(readFile(file()), twoOrdersText);
}

TEST_F(CsvTable, AbsentOptionalIsAnEmptyCellAndReadsBackAsEmptyText) {
    // A cell has no mark for a missing value: nullopt becomes the nothing between two commas in
    // A1,,02, and reading turns that into a present but empty string. The round trip therefore
    // does not give back nullopt.
    writeCsv(std::vector<Order>{{"A1", std::nullopt, Side::buy}}, file());
    EXPECT_EQ(readFile(file()), "code,note,side\nA1,,02\n");
    EXPECT_EQ(readCsv<Order>(file(), true), (std::vector<Order>{{"A1", "", Side::buy}}));
}

TEST_F(CsvTable, LocalizedHeaderReplacesOnlyNamesInTheTable) {
    localize("note", "메모");
    writeCsv(twoOrders, file(), false, true, names());
    EXPECT_EQ(readFile(file()), "code,메모,side\nA1,first,02\nB2,second,01\n");

    // Passing the names is not enough to localize the header. With the fourth argument false the
    // plain names are written, although note still has a localized name in the table.
    writeCsv(twoOrders, file("plain.csv"), false, false, names());
    EXPECT_EQ(readFile(file("plain.csv")), twoOrdersText);
}

TEST_F(CsvTable, EmptyLocalizedNameGivesAnEmptyHeaderCell) {
    localize("code", "");
    writeCsv(twoOrders, file(), false, true, names());
    // The 11 characters are the whole header line: an empty cell, then ,note,side and the line
    // feed. Verification on the next line still passes because the empty cell equals the localized
    // name of code.
    EXPECT_EQ(readFile(file()).substr(0, 11), ",note,side\n");
    EXPECT_EQ(readCsv<Order>(file(), true, names()), twoOrders);
}

TEST_F(CsvTable, EmptyListRewritesTheFileEmpty) {
    writeFile(file(), twoOrdersText);
    // Without records not even the header is written, yet the file stays, with length zero. A
    // later append to such a file fails, as AppendToEmptyFileFailsAndLeavesItEmpty shows.
    writeCsv(std::vector<Order>{}, file());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(readFile(file()), "");
}

TEST_F(CsvTable, CommaInCellIsDroppedWithOneWarningPerCell) {
    ::testing::internal::CaptureStdout();
    // Both text cells of the first record hold a comma, so two warnings are due, each quoting the
    // cell as it was before the comma went: 1,234 is reported and 1234 is stored. The second
    // record adds no output.
    writeCsv(std::vector<Order>{{"1,234", "a,b", Side::buy}, {"C3", "plain", Side::sell}}, file());
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "There are comma in: 1,234\nThere are comma in: a,b\n");
    EXPECT_EQ(readFile(file()), "code,note,side\n1234,ab,02\nC3,plain,01\n");
}

// A row is checked for separators a word at a time: line ends anywhere in a cell, first word or
// later, are dropped from it, silently.
TEST_F(CsvTable, LineEndsInCellsAreDroppedWithoutAWarning) {
    // The cells put line ends at different places relative to eight-byte words: after the first
    // full word in abcdefgh, as the eighth byte in 1234567, and in the rest after three words in
    // the long note. Cells made only of line ends become empty but keep their place, giving ,,01.
    const std::pair<Order, std::string_view> cases[] = {
        {{"abcdefgh\r\nij", "n", Side::buy}, "abcdefghij,n,02"},
        {{"a", "a note longer than a word\n", Side::buy}, "a,a note longer than a word,02"},
        {{"\n", "\r", Side::sell}, ",,01"},
        {{"1234567\n", "89\r\n", Side::sell}, "1234567,89,01"},
    };
    for (const auto& [order, line] : cases) {
        SCOPED_TRACE(line);
        ::testing::internal::CaptureStdout();
        writeCsv(std::vector<Order>{order}, file());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(readFile(file()), "code,note,side\n" + std::string(line) + "\n");
    }
}

TEST_F(CsvTable, AppendableWithoutFileWritesNewTableWithHeader) {
    // The third argument asks for an append, but with no file to extend the call falls back to a
    // new table, header included.
    writeCsv(twoOrders, file(), true);
    EXPECT_EQ(readFile(file()), twoOrdersText);
}

TEST_F(CsvTable, AppendableOnExistingTableAddsRowsOnly) {
    writeFile(file(), twoOrdersText);
    writeCsv(std::vector<Order>{{"C3", "third", Side::buy}}, file(), true, true);
    EXPECT_EQ(readFile(file()), std::string(twoOrdersText) + "C3,third,02\n");
}

TEST_F(CsvTable, AppendAfterFileWithoutFinalLineFeedStartsANewLine) {
    struct Example {
        std::string stored;
        std::string expected;
    };
    // A line feed is added only where the stored text lacks one, whether the last line is a row or
    // the header. The third table already ends in a line feed, so nothing goes in between; its CR
    // LF endings stay while the new row ends in LF alone.
    const std::vector<Example> cases{
        {"code,note,side\nA1,first,02", "code,note,side\nA1,first,02\nC3,third,02\n"},
        {"code,note,side", "code,note,side\nC3,third,02\n"},
        {"code,note,side\r\nA1,first,02\r\n", "code,note,side\r\nA1,first,02\r\nC3,third,02\n"},
    };
    for (const auto& item : cases) {
        writeFile(file(), item.stored);
        writeCsv(std::vector<Order>{{"C3", "third", Side::buy}}, file(), true);
        EXPECT_EQ(readFile(file()), item.expected) << item.stored;
    }
}

TEST_F(CsvTable, AppendEmptyListChangesNothingButNeedsAReadableHeader) {
    writeFile(file(), "code,note,side\nA1,first,02");
    // With nothing to add, even the missing final line feed is not supplied, so the file keeps its
    // exact bytes.
    appendAtEnd(std::vector<Order>{}, file());
    EXPECT_EQ(readFile(file()), "code,note,side\nA1,first,02");

    // The stored header is read even for an empty list, so an empty file and a missing one fail
    // with different cases. appendAtEnd does not create a missing table; that happens in writeCsv.
    writeFile(file("empty.csv"), "");
    expectGeneralError([&] { appendAtEnd(std::vector<Order>{}, file("empty.csv")); }, Case::cannotReadFileLine);
    expectGeneralError([&] { appendAtEnd(std::vector<Order>{}, file("missing.csv")); }, Case::cannotReadFile);
}

TEST_F(CsvTable, AppendToEmptyFileFailsAndLeavesItEmpty) {
    writeFile(file(), "");
    // A file of length zero exists, so it does not count as a new table: the append wants a first
    // line to compare with and finds none. No header is written in its place.
    expectGeneralError([&] { writeCsv(twoOrders, file(), true); }, Case::cannotReadFileLine);
    EXPECT_EQ(readFile(file()), "");
}

TEST_F(CsvTable, AppendRejectsADifferentHeaderAndLeavesTheFile) {
    struct Example {
        std::string header;
        std::string payload;
    };
    // The stored header is compared position by position, and the payload is the stored cell that
    // disagrees. In code,side,note the first cell matches and the second is side where note
    // belongs, so side is reported. A header that is too short has no such cell, and its payload
    // is empty.
    const std::vector<Example> cases{
        {"code,side,note", "side"},       // same names, other order
        {"code,note", ""},                // the new rows extend the stored header
        {"code,note,side,extra", "extra"}, // the stored header has more columns
        {"code,Memo,side", "Memo"},       // a name that is neither plain nor localized
        {"", ""},                         // a blank first line is one empty cell
    };
    localize("note", "메모");
    for (const auto& item : cases) {
        const std::string stored = item.header + "\nA1,first,02\n";
        writeFile(file(), stored);
        expectGeneralError([&] { writeCsv(twoOrders, file(), true); }, Case::incorrectCsvHeaderField,
                           {item.payload});
        EXPECT_EQ(readFile(file()), stored) << item.header;
    }
}

// A rewrite that cannot be completed must leave the old table as it was.
TEST_F(CsvTable, FailedRewriteLeavesOldFileIntact) {
    writeFile(file(), twoOrdersText);
    // Each row takes 49 bytes, 9 for the code and its comma, 36 for the note and 4 for the rest,
    // so 4000 rows make 196,000 bytes, far beyond the 4096 allowed below. The write has to break
    // off partway.
    std::vector<Order> many(4000, Order{"X0000000", "a long enough note to pass the limit", Side::buy});

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write call fails instead, and the writer can turn that into a FileError.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the saved value can be
    // put back without special rights.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome goes into a flag and is checked after the limit is restored, because the limit
    // holds for the whole process, including test output that is redirected to a file.
    bool failed = false;
    try {
        writeCsv(many, file());
    } catch (const FileError&) {
        failed = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(failed);
    EXPECT_EQ(readFile(file()), twoOrdersText);
    // The old content alone would not reveal a half-written helper file beside the table, so the
    // folder is listed and must hold orders.csv and nothing else.
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"orders.csv"});
}

TEST_F(CsvTable, RewriteUnderAFileInsteadOfAFolderFails) {
    writeFile(file("plain"), "not a folder");
    // The parent of the target is a regular file, so neither a folder nor a table can be made
    // below it. Merging must report this too and not treat the path as a table that is merely
    // missing.
    EXPECT_THROW(writeCsv(twoOrders, file("plain") / "orders.csv"), FileError);
    EXPECT_THROW(mergeCsv(twoOrders, file("plain") / "orders.csv", keepAll), FileError);
    EXPECT_EQ(readFile(file("plain")), "not a folder");
}

// --- Reading -----------------------------------------------------------------------------------

TEST_F(CsvTable, ReadsBackWhatWasWritten) {
    writeCsv(twoOrders, file());
    EXPECT_EQ(readCsv<Order>(file(), true), twoOrders);
    EXPECT_EQ(readCsv<Order>(file(), false), twoOrders);
}

TEST_F(CsvTable, TablesWithoutRowsReadAsEmpty) {
    // A wrong header such as code,wrong passes even with verification on when no row follows it.
    // Text made only of line feeds has neither header nor rows and also reads as empty.
    for (const std::string text : {"", "code,note,side\n", "code,note,side", "\n\n", "code,wrong\n"}) {
        writeFile(file(), text);
        EXPECT_TRUE(readCsv<Order>(file(), false).empty()) << text;
        EXPECT_TRUE(readCsv<Order>(file(), true).empty()) << text;
    }
}

TEST_F(CsvTable, EmptyLinesAreIgnoredAndCrLfReadsLikeLf) {
    // The header is the first line that is not empty, here the third line of the first text. That
    // text also lacks a final line feed, and its last row must not be lost.
    const std::vector<std::string> texts{
        "\n\ncode,note,side\n\nA1,first,02\n\n\nB2,second,01",
        "code,note,side\r\nA1,first,02\r\n\r\nB2,second,01\r\n",
    };
    for (const auto& text : texts) {
        writeFile(file(), text);
        EXPECT_EQ(readCsv<Order>(file(), true), twoOrders) << text;
    }
}

TEST_F(CsvTable, HeaderVerificationTestsMembershipOnly) {
    // Other order and an extra column pass; the cells are still taken by position.
    writeFile(file(), "side,extra,code,note\nA1,first,02\n");
    // Each field name occurs somewhere in the header, which is all that verification asks. A1
    // lands in code although the header calls that column side, and three cells suffice under four
    // header names because the count is checked against the record's fields.
    EXPECT_EQ(readCsv<Order>(file(), true), (std::vector<Order>{{"A1", "first", Side::buy}}));
}

TEST_F(CsvTable, HeaderWithoutAFieldNamePrintsTheIndexLineAndFails) {
    writeFile(file(), "code,note,kind\nA1,first,02\n");
    ::testing::internal::CaptureStderr();
    // The index line goes to standard error before the exception leaves the call, so it is
    // captured and compared too. The payload names the field that was not found, not the header
    // cell kind that stands in its place.
    expectGeneralError([&] { readCsv<Order>(file(), true); }, Case::headerNoFiendName, {"side"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "*index: 1, " + file().string() + "\n");
    // With verification off the header line is skipped whatever it says, so the same file gives
    // its one record.
    EXPECT_EQ(readCsv<Order>(file(), false).size(), 1u);
}

TEST_F(CsvTable, WrongCellCountFailsBeforeHeaderVerification) {
    writeFile(file(), "nothing,matches\nA1,first\n");
    ::testing::internal::CaptureStderr();
    // The payload holds the row's text, the number of cells found and the number needed, here 2
    // and 3. This header would fail verification as well; the empty standard error shows that the
    // cell count was checked first.
    expectGeneralError([&] { readCsv<Order>(file(), true); }, Case::incorrectArrayItems,
                       {"A1,first", std::int64_t{2}, std::int64_t{3}});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(CsvTable, ABadRowAnywhereFailsTheWholeRead) {
    writeFile(file(), "code,note,side\nA1,first,02\nB2,second,01,extra\n");
    // The first row is good, but no partial list is returned: one bad row makes the whole call
    // throw.
    expectGeneralError([&] { readCsv<Order>(file(), false); }, Case::incorrectArrayItems,
                       {"B2,second,01,extra", std::int64_t{4}, std::int64_t{3}});
    writeFile(file(), "code,note,side\nA1,first,02\nB2,second,99\n");
    // This row has the right number of cells, so it gets past the count check and fails later,
    // when 99 cannot be decoded as a side. That is why the error type differs from the one above.
    EXPECT_THROW(readCsv<Order>(file(), false), DecodingError);
}

TEST_F(CsvTable, UnreadableFilesFail) {
    EXPECT_THROW(readCsv<Order>(file("missing.csv"), false), FileError);
    // A stray byte, a sequence cut short by an ASCII byte, an overlong form, a cut at the end.
    for (const std::string note : {"\xff\xfe", "\xEC\x95x", "\xC0\xAF", "ok\xEC\x95"}) {
        // For the note starting with ok the rest of the row is left out, so the file ends inside a
        // three-byte character. That row would also have too few cells, yet FileError is expected,
        // so the encoding check comes before the cell count.
        writeFile(file(), "code,note,side\nA1,first,02\nB2," + note + (note.starts_with("ok") ? "" : ",01\n"));
        EXPECT_THROW(readCsv<Order>(file(), false), FileError) << ::testing::PrintToString(note);
    }
    writeFile(file(), "code,note,side\nA1,주문 메모,02\n");
    EXPECT_EQ(readCsv<Order>(file(), true).front().note, "주문 메모");
}

TEST_F(CsvTable, ReadTopReadsOnlyTheLinesAskedFor) {
    // The last line would fail the decoder: only the first rows are read.
    writeFile(file(), "code,note,side\nA1,first,02\nB2,second,01\nC3,x,02\nD4,y,01\nbroken\n");
    // The last argument counts data lines after the header, so 1 reads two lines and 4 reads five.
    // The line broken is the sixth and is reached only when 5 are asked for; it then fails with 1
    // cell found and 3 needed.
    EXPECT_EQ(readCsvTop<Order>(file(), true, 1), (std::vector<Order>{twoOrders[0]}));
    EXPECT_EQ(readCsvTop<Order>(file(), true, 2), twoOrders);
    EXPECT_TRUE(readCsvTop<Order>(file(), true, 0).empty());
    EXPECT_EQ(readCsvTop<Order>(file(), true, 4).size(), 4u);
    expectGeneralError([&] { readCsvTop<Order>(file(), true, 5); }, Case::incorrectArrayItems,
                       {"broken", std::int64_t{1}, std::int64_t{3}});
}

TEST_F(CsvTable, ReadTopReadsAZeroByteAsTheWholeReadDoes) {
    // The explicit length is needed because a string built from the bare literal would stop at the
    // zero byte. It is 15 for the header, 13 for the first row with its zero byte and 13 for the
    // second, 41 in all; an edit to the text must adjust it.
    writeFile(file(), std::string("code,note,side\nA1,fi\0rst,02\nB2,second,01\n", 41));
    const std::vector<Order> whole = readCsv<Order>(file(), true);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].note, std::string("fi\0rst", 6));
    EXPECT_EQ(readCsvTop<Order>(file(), true, 2), whole);
}

TEST_F(CsvTable, AppendThroughAPlantedLinkIsRefused) {
    writeFile(file("target.csv"), std::string(twoOrdersText));
    fs::create_symlink(file("target.csv"), file());
    // The link leads to a well-formed table with a matching header, so the refusal comes from the
    // path being a symbolic link and not from the content. The target must not gain the row.
    EXPECT_THROW(writeCsv(std::vector<Order>{{"C3", "third", Side::buy}}, file(), true), FileError);
    EXPECT_EQ(readFile(file("target.csv")), twoOrdersText);
}

TEST_F(CsvTable, ReadTopFailsWithoutEnoughLines) {
    writeFile(file(), "code,note,side\n");
    // One row needs two lines and the file has only the header. Below, three rows need four lines
    // and the file has three; its final line feed does not count as the start of another.
    expectGeneralError([&] { readCsvTop<Order>(file(), true, 1); }, Case::cannotReadFileLine);
    writeFile(file(), twoOrdersText);
    expectGeneralError([&] { readCsvTop<Order>(file(), true, 3); }, Case::cannotReadFileLine);
    EXPECT_EQ(readCsvTop<Order>(file(), true, 2), twoOrders);
    // A missing file and undecodable text are GeneralError cases here, whereas readCsv reports
    // both as FileError. Code that switches between the two readers has to catch different types.
    expectGeneralError([&] { readCsvTop<Order>(file("missing.csv"), true, 1); }, Case::cannotReadFile);
    writeFile(file(), "code,note,side\nA1,\xff,02\n");
    expectGeneralError([&] { readCsvTop<Order>(file(), true, 1); }, Case::cannotReadFileToConvertString);
}

TEST_F(CsvTable, ReadTopCountsEmptyLines) {
    // An empty line among the first n + 1 lines is dropped, so fewer records come back.
    writeFile(file(), "code,note,side\n\nA1,first,02\nB2,second,01\n");
    // Asking for one row reads the header and the empty line, so nothing is left to decode. Asking
    // for two also reaches A1 and returns that single record.
    EXPECT_TRUE(readCsvTop<Order>(file(), true, 1).empty());
    EXPECT_EQ(readCsvTop<Order>(file(), true, 2), (std::vector<Order>{twoOrders[0]}));
}

// --- Merging -----------------------------------------------------------------------------------

TEST_F(CsvTable, MergeIntoMissingFileWritesNewRecordsWithoutMerging) {
    bool called = false;
    // The function would return an empty list, so if it were used the new records would be missing
    // from the file. Both the flag and the file text show that it is bypassed.
    mergeCsv(twoOrders, file(), [&](const std::vector<Order>&, std::vector<Order>) {
        called = true;
        return std::vector<Order>{};
    });
    EXPECT_FALSE(called);
    EXPECT_EQ(readFile(file()), twoOrdersText);
}

TEST_F(CsvTable, MergeIntoEmptyFileMergesWithNoStoredRecords) {
    writeFile(file(), "");
    // The optional separates a merge function that was never called from one called with zero
    // stored records. An existing empty file must give the second, unlike a missing file.
    std::optional<std::size_t> storedCount;
    mergeCsv(twoOrders, file(), [&](const std::vector<Order>& added, std::vector<Order> stored) {
        storedCount = stored.size();
        // Returning just the last added record shows that the file gets exactly what the function
        // returns: A1 was passed in but must not appear.
        return std::vector<Order>{added.back()};
    });
    EXPECT_EQ(storedCount, 0u);
    EXPECT_EQ(readFile(file()), "code,note,side\nB2,second,01\n");
}

TEST_F(CsvTable, MergeGivesNewThenStoredAndRewritesWithTheResult) {
    writeCsv(twoOrders, file());
    const std::vector<Order> added{{"C3", "third", Side::buy}};
    // The stored records arrive by value, so the function may move them on, as it does here,
    // without copying the list.
    mergeCsv(added, file(), [&](const std::vector<Order>& fresh, std::vector<Order> stored) {
        EXPECT_EQ(fresh, added);
        EXPECT_EQ(stored, twoOrders);
        return keepAll(fresh, std::move(stored));
    });
    EXPECT_EQ(readFile(file()), "code,note,side\nC3,third,02\nA1,first,02\nB2,second,01\n");
}

TEST_F(CsvTable, MergeIntoUnreadableTableFailsAndLeavesIt) {
    const std::string stored = "code,note,kind\nA1,first,02\n";
    writeFile(file(), stored);
    bool called = false;
    ::testing::internal::CaptureStderr();
    expectGeneralError(
        [&] {
            // The stored header has kind instead of side, so reading the old table fails before
            // there is anything to merge. The function must not run, and no rewrite may start from
            // a table that could not be read.
            mergeCsv(twoOrders, file(), [&](const std::vector<Order>& fresh, std::vector<Order>) {
                called = true;
                return fresh;
            });
        },
        Case::headerNoFiendName, {"side"});
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(called);
    EXPECT_EQ(readFile(file()), stored);
}

// --- Localized tables stay usable by the program itself ----------------------------------------

TEST_F(CsvTable, LocalizedTableReadsAppendsAndMerges) {
    localize("code", "종목코드");
    localize("side", "매매구분");
    writeCsv(twoOrders, file(), false, true, names());
    ASSERT_EQ(readFile(file()).substr(0, readFile(file()).find('\n')), "종목코드,note,매매구분");

    EXPECT_EQ(readCsv<Order>(file(), true, names()), twoOrders);

    const std::vector<Order> added{{"C3", "third", Side::buy}};
    // The header stays localized although the fourth argument is false: an append compares the
    // stored header and does not write one. The localized cells are accepted because names() is
    // passed. keepAll serves below as plain concatenation, stored rows first.
    writeCsv(added, file(), true, false, names());
    EXPECT_EQ(readCsv<Order>(file(), true, names()), keepAll(twoOrders, added));

    // A merge rewrites the whole file, header included, so here the fourth argument must be true
    // for the localized names to remain. keepAll puts D4 in front of the three older rows.
    mergeCsv(std::vector<Order>{{"D4", "fourth", Side::sell}}, file(), keepAll, true, names());
    const std::vector<Order> merged = readCsv<Order>(file(), true, names());
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged.front().code, "D4");
    EXPECT_EQ(readFile(file()).substr(0, readFile(file()).find('\n')), "종목코드,note,매매구분");
}

TEST_F(CsvTable, LocalizedNameOfAnotherFieldDoesNotStandForThisOne) {
    localize("code", "종목코드");
    localize("side", "매매구분");
    // Localized names in swapped positions: each cell must name the field of its own position.
    writeFile(file(), "매매구분,note,종목코드\nA1,first,02\n");
    // The first cell holds the localized name of side where code or its localized name is
    // required, so it is the cell reported, although both localized names are known.
    expectGeneralError([&] { writeCsv(twoOrders, file(), true, false, names()); }, Case::incorrectCsvHeaderField, {"매매구분"});
    // Membership alone is asked when reading.
    EXPECT_EQ(readCsv<Order>(file(), true, names()).size(), 1u);
}

TEST_F(CsvTable, HeaderCellNeitherPlainNorLocalizedStillFails) {
    localize("side", "매매구분");
    writeFile(file(), "code,note,구분\nA1,first,02\n");
    expectGeneralError([&] { writeCsv(twoOrders, file(), true, false, names()); }, Case::incorrectCsvHeaderField, {"구분"});
    ::testing::internal::CaptureStderr();
    // The stored cell is only the tail of the localized name, and a partial match does not count.
    // Reading reports the missing field, side, while the append above reports the offending cell.
    expectGeneralError([&] { readCsv<Order>(file(), true, names()); }, Case::headerNoFiendName, {"side"});
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(file()), "code,note,구분\nA1,first,02\n");
}

TEST_F(CsvTable, LocalizedTableFailsOnceTheNamesAreGone) {
    localize("side", "매매구분");
    writeCsv(twoOrders, file(), false, true, names());
    // The file keeps its localized header, and without the table nothing links that cell to side
    // any more. Passing names() then no longer helps, and both the append and the merge refuse the
    // file.
    LocalContext::shared().localNamesDic.clear();
    expectGeneralError([&] { writeCsv(twoOrders, file(), true, false, names()); }, Case::incorrectCsvHeaderField, {"매매구분"});
    ::testing::internal::CaptureStderr();
    expectGeneralError([&] { mergeCsv(twoOrders, file(), keepAll, false, names()); }, Case::headerNoFiendName, {"side"});
    ::testing::internal::GetCapturedStderr();
}

// --- The text parser on its own ----------------------------------------------------------------

TEST(CsvParse, SplitsAtEveryCommaKeepingEmptyCells) {
    std::vector<std::string_view> cells;
    // Four commas give five cells, the outer ones empty. The same vector is used again below, so
    // each call must replace the previous cells and not add to them; an empty line still yields
    // one empty cell.
    splitCsvCells(",a,,b,", cells);
    EXPECT_EQ(cells, (std::vector<std::string_view>{"", "a", "", "b", ""}));
    splitCsvCells("", cells);
    EXPECT_EQ(cells, (std::vector<std::string_view>{""}));
}

// The splitter tests eight bytes at a time: commas at every position of a word, in the tail, and
// bytes that differ from a comma only in the high bit must all come out as a plain split gives.
TEST(CsvParse, SplitMatchesAPlainSplitAtEveryPosition) {
    // 0xAC is a comma with the high bit set and 0x2D is the value right after a comma, both easy
    // to mistake in a word-wide test. Three of the nine entries are commas, so runs of adjacent
    // commas are frequent.
    const std::string alphabet{',', 'a', ',', '\xAC', '\x2D', '\xEC', '\x80', '\0', ','};
    std::uint32_t seed = 12345;
    std::vector<std::string_view> cells;
    // Lengths up to 40 cover lines shorter than a word, whole multiples of eight up to five words,
    // and a tail of every length from one to seven bytes.
    for (std::size_t length = 0; length <= 40; ++length) {
        for (int sample = 0; sample < 50; ++sample) {
            std::string line;
            for (std::size_t i = 0; i < length; ++i) {
                // The seed is fixed, so a failing line comes up again on the next run. The
                // character is picked from the upper bits because the low bits of such a generator
                // repeat after short periods.
                seed = seed * 1103515245u + 12345u;
                line += alphabet[(seed >> 16) % alphabet.size()];
            }
            std::vector<std::string_view> expected;
            std::string_view rest = line;
            for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
                expected.push_back(rest.substr(0, comma));
            // What follows the last comma is a cell too, even when empty, so it is added after the
            // loop. For an empty line this is the only cell.
            expected.push_back(rest);
            splitCsvCells(line, cells);
            ASSERT_EQ(cells, expected) << ::testing::PrintToString(line);
        }
    }
}

TEST(CsvParse, LineSourceInErrorsHasNoLineEnd) {
    // The text comes from memory, with x.csv merely passed along. The row ends in CR LF, and the
    // payload must quote A1 without either character.
    expectGeneralError([] { parseCsv<Order>("code,note,side\r\nA1\r\n", false, "x.csv"); },
                       Case::incorrectArrayItems, {"A1", std::int64_t{1}, std::int64_t{3}});
}

} // namespace
} // namespace vexo

VEXO_RECORD_CODEC(csvtest::Order);
