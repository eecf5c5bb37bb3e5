// Tables large enough to be read and written on several threads must behave exactly like small
// ones: the same rows, the same bytes, and the failure of the first bad line of the file.

#include "vexome/common/csv_table.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "vexome/common/errors.hpp"
#include "vexome/common/merge_rows.hpp"
#include "vexome/context/local_context.hpp"
#include "support/csv_orders.hpp"


namespace vexo {
namespace {

namespace fs = std::filesystem;
using csvtest::Side;
using csvtest::readFile;
using csvtest::writeFile;
using Trade = csvtest::Order; // its code is a time, newest first
using Case = GeneralError::Case;

// Well beyond the size read on one thread, with texts on both sides of the short-string limit.
constexpr std::size_t rowCount = 120000;

// Codes fall as the row number rises: row 0 ends in 1120000 and the last row in 1000001. The
// number has seven digits throughout, so comparing the codes as text gives the same order as
// comparing the numbers.
std::string codeOf(std::size_t row) {
    std::string digits = std::to_string(1000000 + rowCount - row);
    return "20240105 " + digits;
}

// Each fifth row has an empty note and each third is a sale, both starting with row 0, so empty
// cells and both sides occur throughout the table.
std::vector<Trade> makeTrades() {
    std::vector<Trade> trades;
    trades.reserve(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row)
        trades.push_back({codeOf(row), row % 5 ? "메모 " + std::to_string(row) : "", row % 3 ? Side::buy : Side::sell});
    return trades;
}

// The table as the writer must write it, line by line.
std::vector<std::string> linesOf(const std::vector<Trade>& trades) {
    // The header takes index 0, so row r of the trades is line r + 1. The replacements in the
    // tests below use these line indexes.
    std::vector<std::string> lines{"code,note,side"};
    for (const Trade& trade : trades)
        lines.push_back(trade.code + "," + *trade.note + "," + (trade.side == Side::buy ? "02" : "01"));
    return lines;
}

// The last line gets an ending too, as the comparison with the written file requires.
std::string joined(const std::vector<std::string>& lines, std::string_view end = "\n") {
    std::string text;
    for (const std::string& line : lines) (text += line) += end;
    return text;
}

// The large table and its lines are built once for the suite and shared, so tests must only read
// them; linesWith works on a copy. Files are not shared: each test has a folder of its own.
class LargeCsvTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        trades_ = new std::vector<Trade>(makeTrades());
        lines_ = new std::vector<std::string>(linesOf(*trades_));
    }
    static void TearDownTestSuite() {
        delete trades_;
        delete lines_;
    }
    void SetUp() override {
        // The context belongs to the whole process, so names left there by an earlier test are
        // cleared first.
        LocalContext::shared().localNamesDic.clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time in separate processes
        // out of each other's folder.
        folder_ = fs::temp_directory_path() / ("vexo-large-csv-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The overload taking an error code does not throw, so a failed removal cannot fail the
        // test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path file() const { return folder_ / "trades.csv"; }

    // The table's lines with some of them replaced.
    static std::vector<std::string> linesWith(std::vector<std::pair<std::size_t, std::string>> replaced) {
        // Indexes must be at most rowCount, the index of the last line, as they are not checked.
        std::vector<std::string> lines = *lines_;
        for (auto& [index, line] : replaced) lines[index] = std::move(line);
        return lines;
    }

    // Reads the file, which must fail; the error's text.
    std::string failureOfRead(bool verifyHeader = true) {
        // The prefix tells the kinds of error apart: "decoding ", "file ", or none for a
        // GeneralError. Another kind of exception escapes and fails the test.
        try {
            readCsv<Trade>(file(), verifyHeader);
        } catch (const GeneralError& error) {
            return error.text();
        } catch (const DecodingError& error) {
            return std::string("decoding ") + error.what();
        } catch (const FileError& error) {
            return std::string("file ") + error.what();
        }
        return "no failure";
    }

    static std::vector<Trade>* trades_;
    static std::vector<std::string>* lines_;
    fs::path folder_;
};

std::vector<Trade>* LargeCsvTable::trades_ = nullptr;
std::vector<std::string>* LargeCsvTable::lines_ = nullptr;

TEST_F(LargeCsvTable, WritesEveryRowInOrderAndReadsThemBack) {
    writeCsv(*trades_, file());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two tables of 120000 rows.
    EXPECT_TRUE(readFile(file()) == joined(*lines_)) << "the written table differs";
    EXPECT_TRUE(readCsv<Trade>(file(), true) == *trades_) << "the table read differs";
}

TEST_F(LargeCsvTable, EmptyLinesAndCrLfReadLikeSmallTables) {
    // Blank lines come before the header and after each thousandth line, and line endings
    // alternate, so mixed endings and gaps are spread over the whole file.
    std::string text = "\n\n";
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        text += (*lines_)[i];
        text += i % 2 ? "\r\n" : "\n";
        if (i % 1000 == 0) text += "\n\r\n";
    }
    writeFile(file(), text);
    EXPECT_TRUE(readCsv<Trade>(file(), true) == *trades_) << "the table read differs";
}

TEST_F(LargeCsvTable, TheFirstBadLineOfTheFileIsTheFailure) {
    const std::string shortLine = "20240101 1,only two";
    const std::string badCode = "20240101 2,note,99";
    struct Example {
        const char* name;
        std::vector<std::pair<std::size_t, std::string>> replaced;
        std::string failure;
    };
    // The two bad lines fail in different ways, so the text shows which was reported. The earlier
    // line must win even if a thread working on the later one fails first. Index rowCount is the
    // last line because the header shifts the rows by one.
    const std::vector<Example> cases{
        {"a short line late, a bad code later", {{90000, shortLine}, {110000, badCode}},
         GeneralError::incorrectArrayItems(shortLine, 2, 3).text()},
        {"a bad code first, a short line later", {{30000, badCode}, {110000, shortLine}},
         "decoding dataCorrupted(\"side\", \"Cannot initialize Side from an unknown code.\")"},
        {"only the very last line", {{rowCount, shortLine}}, GeneralError::incorrectArrayItems(shortLine, 2, 3).text()},
    };
    for (const Example& example : cases) {
        SCOPED_TRACE(example.name);
        writeFile(file(), joined(linesWith(example.replaced)));
        EXPECT_EQ(failureOfRead(), example.failure);
    }
}

TEST_F(LargeCsvTable, TextThatIsNotUtf8FailsBeforeAnyRowIsRead) {
    writeFile(file(), joined(linesWith({{2, "20240101 1,too few"}, {100000, "20240101 2,\xC0\xAF,01"}})));
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(failureOfRead().rfind("file ", 0), 0u) << failureOfRead();
}

TEST_F(LargeCsvTable, TheHeaderIsCheckedAfterTheFirstRowAndBeforeTheOthers) {
    const std::string badHeader = "code,remark,side";
    ::testing::internal::CaptureStderr();
    // The first row is good, so the missing "note" column is reported ahead of the short line at
    // 100000. In the second file the first row itself is short, and its error comes before the
    // header's.
    writeFile(file(), joined(linesWith({{0, badHeader}, {100000, "20240101 1,too few"}})));
    EXPECT_EQ(failureOfRead(), GeneralError::headerNoFiendName("note").text());
    writeFile(file(), joined(linesWith({{0, badHeader}, {1, "20240101 1,too few"}})));
    EXPECT_EQ(failureOfRead(), GeneralError::incorrectArrayItems("20240101 1,too few", 2, 3).text());
    ::testing::internal::GetCapturedStderr();
}

TEST_F(LargeCsvTable, MergeReplacesTheNewestRowAndKeepsTheRest) {
    writeCsv(*trades_, file());
    // The fresh trade reuses the newest stored code, so it must replace that row and not add one.
    // Its side is Side::sell, which is written as 01.
    const std::vector<Trade> fresh{{trades_->front().code, "새 메모", Side::sell}};
    // Keys are compared with std::greater because the codes run from newest to oldest.
    mergeCsv(fresh, file(), [](const std::vector<Trade>& added, std::vector<Trade>&& stored) {
        return mergeReplacingKeys(added, std::move(stored), &Trade::code, std::greater<>());
    });
    EXPECT_TRUE(readFile(file()) == joined(linesWith({{1, trades_->front().code + ",새 메모,01"}})))
        << "the merged table differs";
}

} // namespace
} // namespace vexo
