/*
 * Checks how "candle validate" gathers candle CSV files and judges them, first through the whole
 * command and then by direct calls to collectCsv, validateCandleMinute and validateAllCsvs. The
 * command tests write files below data, run the command and compare the printed lines. The helpers
 * build rows newest first and ending at 09:00, a shape that passes, so a case can break one thing
 * at a time. Paths are relative, so the results depend on the current directory at the time of the
 * call.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "candle_fixture.hpp"
#include "candle_validation.hpp"
#include "support/output_capture.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/files.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The default day of rowsDownToNine and the fixed day in withoutRow match the date in this name;
// change them together.
constexpr char minuteFile[] = "data/005930/min/candle-20240102.csv";

std::string header() { return std::string(minuteHeader); }

// Candles of 2024-01-02 newest first, from the minute `fromHHmm` down to 09:00.
std::string rowsDownToNine(int fromHHmm, const std::string& day = "20240102") {
    // HHmm is split in decimal: 1530 gives (15 - 9) * 60 + 30 + 1 = 391 rows, where the + 1 counts
    // 09:00 itself. The start must be 900 or later, since 859 already gives 0.
    const int count = (fromHHmm / 100 - 9) * 60 + fromHHmm % 100 + 1;
    return minuteRows(day, minutesDown(fromHHmm, count));
}

// The row has to be present exactly as minuteRow builds it for 20240102. Otherwise find gives npos
// and erase throws std::out_of_range.
std::string withoutRow(std::string rows, const std::string& time) {
    const std::string row = minuteRow("20240102", time);
    rows.erase(rows.find(row), row.size());
    return rows;
}

// Rows of eight cells that are not of the file's day.
std::string manyBrokenRows(int count) {
    std::string rows;
    // Seven commas make eight cells, so the cell count is right and the day is what is wrong. The
    // second cell counts up from 100000, so 700 rows end at 100699.
    for (int i = 0; i < count; ++i) rows += "19991231," + std::to_string(100000 + i) + ",,,,,,\n";
    return rows;
}

std::string crlf(const std::string& text) {
    std::string converted;
    // A line end grows to two characters, which is why the CRLF case cuts size() - 2 to drop the
    // last one.
    for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// On POSIX the absolute path begins with a slash, so the URL has three slashes after "file:". The
// path is joined without percent-encoding.
std::string urlOf(const std::string& relative) { return "file://" + (fs::current_path() / relative).generic_string(); }

class CandleValidationTest : public ConsoleTest {};

TEST_F(CandleValidationTest, EachFileIsJudgedAndTheFirstFailureStopsTheRun) {
    struct File {
        std::string path;
        std::string text;
    };
    struct Case {
        std::string name;
        std::vector<File> files;
        // With no word the minute files are checked: a stray day file is not even counted. A
        // single unknown word such as "Min" prints nothing, so case matters, while "one" and "two"
        // together act like no word.
        std::vector<std::string> words; // after "candle validate"
        // An invalid file gives two lines, the verdict with its URL and then the error, and no
        // DONE line.
        Lines expected;                  // "<url>" stands for the URL of the first file
    };
    const std::string complete = header() + rowsDownToNine(1530);
    const std::string invalid = "csv invalid: ";
    // The opening limit lies between two neighbours: an oldest row at 09:00:59 passes and one at
    // 09:01:00 fails. The long case has 1 + 700 + 700 + 541 = 1942 lines; its blank and broken
    // lines pass because they stand above the 18:00 row.
    const Case cases[] = {
        {"empty file", {{minuteFile, ""}}, {}, {"DONE csv valid 1"}},
        {"header only", {{minuteFile, header()}}, {}, {"DONE csv valid 1"}},
        {"09:00 to 15:30", {{minuteFile, complete}}, {}, {"DONE csv valid 1"}},
        {"missing 09:01",
         {{minuteFile, withoutRow(complete, "090100")}},
         {},
         {invalid + "invalidConclusionTime at <url>", R"(invalidCandleCsvFile("invalidConclusionTime"))"}},
        {"oldest at 09:00:59",
         {{minuteFile, header() + minuteRow("20240102", "090159") +
                           minuteRow("20240102", "090059")}},
         {},
         {"DONE csv valid 1"}},
        {"oldest at 09:01:00",
         {{minuteFile, header() + minuteRow("20240102", "090100")}},
         {},
         {invalid + "invalidConclusionTime at <url>", R"(invalidCandleCsvFile("invalidConclusionTime"))"}},
        {"rows after 18:00 are not looked at",
         {{minuteFile, header() + minuteRow("20231229", "999999") +
                           minuteRow("20240102", "180100") + rowsDownToNine(1800)}},
         {"min"},
         {"DONE csv valid 1"}},
        {"more than a thousand lines, those above 18:00 broken",
         {{minuteFile, header() + std::string(700, '\n') + manyBrokenRows(700) + rowsDownToNine(1800)}},
         {},
         {"DONE csv valid 1"}},
        {"CRLF line ends, none after the last line",
         {{minuteFile, crlf(header() + rowsDownToNine(1001)).substr(0, crlf(header() + rowsDownToNine(1001)).size() - 2)}},
         {},
         {"DONE csv valid 1"}},
        {"other date",
         {{minuteFile, header() + rowsDownToNine(905) + minuteRow("20240103", "090000")}},
         {},
         {invalid + "invalidBusinessDate at <url>", R"(invalidCandleCsvFile("invalidBusinessDate"))"}},
        {"seven header fields",
         {{minuteFile, "a,b,c,d,e,f,g\n" + rowsDownToNine(905)}},
         {},
         {invalid + "invalidCsvHeader at <url>", R"(invalidCandleCsvFile("invalidCsvHeader"))"}},
        {"a row of nine cells",
         {{minuteFile, header() + "20240102,090100,1,2,3,4,5,6,7\n" + rowsDownToNine(900)}},
         {},
         {invalid + "invalidCandleRow at <url>", R"(invalidCandleCsvFile("invalidCandleRow"))"}},
        {"files that are no candle files pass",
         {{"data/005930/min/notes.csv", "anything"}, {"data/005930/min/candle-20240102.old.csv", "anything"}},
         {"one", "two"},
         {"DONE csv valid 2"}},
        {"other folders are not collected",
         {{"data/top30/20240102/candle-20240102.csv", "x"},
          {"data/index/20240102/candle-20240102.csv", "x"},
          {"data/005930/price/prices-20240101.csv", "x"},
          {"data/005930/day/candle-day-250.csv", "x"},
          {"data/candle-20240102.csv", "x"}},
         {},
         {"DONE csv valid 0"}},
        {"day files have no check",
         {{"data/005930/day/candle-day-250.csv", "x"}},
         {"day"},
         {invalid + "unimplemetedFunction at <url>", R"(invalidCandleCsvFile("unimplemetedFunction"))"}},
        {"no week files", {{"data/005930/day/candle-day-250.csv", "x"}}, {"week"}, {"DONE csv valid 0"}},
        {"an unknown word does nothing", {{minuteFile, "x"}}, {"Min"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left from the previous case would be collected again and change the count or the
        // verdict.
        fs::remove_all("data");
        for (const File& file : c.files) writeFile(file.path, file.text);
        std::vector<std::string> arguments{"candle", "validate"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        Lines expected = c.expected;
        // The URL is filled in here because the directory is known only at run time. The 5 is the
        // length of "<url>".
        for (auto& line : expected)
            if (auto at = line.find("<url>"); at != std::string::npos) line.replace(at, 5, urlOf(c.files[0].path));
        // Read before the run, so that the comparison after it shows that validating leaves the
        // file unchanged.
        const std::string before = c.files.empty() ? "" : fileText(c.files[0].path);
        EXPECT_EQ(commandLines(console(arguments)), expected);
        if (!c.files.empty()) {
            EXPECT_EQ(fileText(c.files[0].path), before);
        }
    }
}

TEST_F(CandleValidationTest, NeedsNoLogin) {
    writeFile(minuteFile, header() + rowsDownToNine(930));
    ConsoleRun run = console({"candle", "validate"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(commandLines(run), Lines{"DONE csv valid 1"});
}

// ---------------------------------------------------------------------------------------------
// The pieces, in this process.

class CandleFilesTest : public ::testing::Test {
protected:
    TemporaryWorkingDirectory directory;
};

// Of the eight files four are minute candles. The leading dot, the .txt ending and the folder x12
// each rule a file out, while the folder -12 is accepted.
TEST_F(CandleFilesTest, CollectsByPeriodFolderAndDay) {
    for (const char* path : {"data/005930/min/candle-20240102.csv", "data/005930/min/candle-20240103.csv",
                             "data/000660/min/candle-20240102.csv", "data/005930/day/candle-day-250.csv",
                             "data/005930/min/.candle-20240102.csv", "data/005930/min/candle-20240102.txt",
                             "data/-12/min/candle-20240102.csv", "data/x12/min/candle-20240102.csv"})
        writeFile(path, "");
    // Directory iteration has no fixed order, so the paths are sorted before they are compared.
    const auto sorted = [](std::vector<fs::path> paths) {
        std::vector<std::string> texts;
        for (const auto& path : paths) texts.push_back(path.generic_string());
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    EXPECT_EQ(sorted(collectCsv(CandleFilePeriod::min)),
              (std::vector<std::string>{"data/-12/min/candle-20240102.csv", "data/000660/min/candle-20240102.csv",
                                        "data/005930/min/candle-20240102.csv", "data/005930/min/candle-20240103.csv"}));
    // The day decides and the late time does not: 23:59:59 still selects the file of 20240103.
    EXPECT_EQ(sorted(collectCsv(CandleFilePeriod::min, dateFrom("20240103", "235959"))),
              std::vector<std::string>{"data/005930/min/candle-20240103.csv"});
    // Without a period the day candle joins the four minute files.
    EXPECT_EQ(sorted(collectCsv(std::nullopt)).size(), 5u);

    fs::remove_all("data");
    try {
        collectCsv(CandleFilePeriod::min);
        // Reached when nothing is thrown; without it a missing exception would go unnoticed.
        ADD_FAILURE() << "collected without a data folder";
    } catch (const GeneralError& error) {
        EXPECT_EQ(error.which(), GeneralError::Case::noCsvFile);
    }
}

TEST_F(CandleFilesTest, AFileThatCannotBeReadAsTextIsNoValidFile) {
    // The literal is split after \xff because a hex escape takes in all hex digits that follow,
    // here the zeros. The byte 0xFF never occurs in UTF-8.
    writeFile(minuteFile, header() + "20240102,09\xff" "0000,1,2,3,4,5,6\n");
    EXPECT_EQ(validateCandleMinute(minuteFile), CandleValidation::cannotRead);
    EXPECT_EQ(validateCandleMinute("data/005930/min/candle-20240109.csv"), CandleValidation::cannotRead);
    // A folder may bear a candle file's name; it gives the same verdict as the absent file above,
    // not an exception.
    fs::create_directories("data/005930/min/candle-20240110.csv");
    EXPECT_EQ(validateCandleMinute("data/005930/min/candle-20240110.csv"), CandleValidation::cannotRead);
}

TEST_F(CandleFilesTest, TheOpeningTimeIsReadAsATimeOfDay) {
    struct Case {
        const char* time;
        CandleValidation verdict;
    };
    // Read in pairs, "+90000" is +9, 00, 00 and "09+000" is 09, +0, 00, so a plus sign counts as
    // part of a number. A minus sign, a space or seconds above 59 make the time invalid.
    const Case cases[] = {
        {"090059", CandleValidation::valid},
        {"090060", CandleValidation::invalidConclusionTime},
        {"090099", CandleValidation::invalidConclusionTime},
        {"+90000", CandleValidation::valid},
        {"09+000", CandleValidation::valid},
        {"0900-1", CandleValidation::invalidConclusionTime},
        {"0900 0", CandleValidation::invalidConclusionTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        writeFile(minuteFile, header() + minuteRow("20240102", c.time));
        EXPECT_EQ(validateCandleMinute(minuteFile), c.verdict);
    }
}

TEST_F(CandleFilesTest, ProgressIsPrintedAtMostOnceInFiveSecondsOfUptime) {
    for (const char* day : {"20240102", "20240103", "20240104", "20240105"})
        writeFile("data/005930/min/candle-" + std::string(day) + ".csv", header() + rowsDownToNine(901, day));
    const CollectedLines printed;
    // The start, then the time after each file.
    std::vector<double> uptimes{100.0, 105.0, 105.5, 111.0, 116.0};
    // Stepping through the uptimes: 105.0 is exactly 5 seconds after the start and prints nothing,
    // 105.5 prints 2/4, 111.0 is 5.5 seconds after that and prints 3/4, and 116.0 is again exactly
    // 5. The interval must therefore be exceeded. A sixth question about the time would make at()
    // throw.
    std::size_t asked = 0;
    validateAllCsvs(CandleFilePeriod::min, [&] { return uptimes.at(asked++); });
    EXPECT_EQ(printed.lines(), (Lines{"checking... 2/4", "checking... 3/4", "DONE csv valid 4"}));
}

} // namespace
} // namespace vexo::testing
