/*
 * Runs the console's "test 001" against a scripted broker and a folder of price files, and checks
 * which broken rows get rewritten. A row is broken when a face value or capital such as "5,000"
 * stands in it unquoted, since its comma splits the cell in two. Each test writes the files, sets
 * the broker's answer with brokerSays(), calls repair() and compares the printed lines and the
 * file contents. The broker's request log shows whether a price was asked for at all. The paths
 * are relative, so the test and the console must share one working directory.
 */
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console_fixture.hpp"
#include "quotations/sample_answers.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/quotations/capture_price.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Serves both to script the broker's answer and to look up the requests it received, so the two
// always mean the same endpoint.
constexpr std::string_view pricePath = "/uapi/domestic-stock/v1/quotations/inquire-price";
// Stands for the reader's error line, whose details are the reader's business.
constexpr std::string_view readError = "<the reader's error>";

// Built from the record's own field names, so the header follows the record when a field is added.
std::string headerLine() {
    std::string line;
    for (const auto& name : fieldNames<CapturePrice>()) line += (line.empty() ? "" : ",") + name;
    return line;
}

// One snapshot row whose face value and capital cells hold the texts given, commas and all.
std::string row(const std::string& day, const std::string& face, const std::string& capital,
                const std::string& businessType = "전기.전자") {
    // The three texts go in as marks and are swapped in after the cells are joined, so their
    // commas end up bare in the line whatever rowCells() does with a comma. A face value of
    // "5,000" thus gives the row one comma more than "5000".
    auto detail = decodeJson<CurrentPriceResult::OutputDetail>(currentPriceDetail());
    detail.facePriceCurrency = "@FACE@";
    detail.capitalCurrency = "@CAPITAL@";
    detail.koreanBusinessTypeName = "@TYPE@";
    CapturePrice capture;
    capture.stockBusinessDate = day;
    capture.captureTime = "153000";
    capture.price = detail;
    std::string line;
    for (const auto& cell : rowCells(capture)) line += (line.empty() ? "" : ",") + cell;
    // Each mark has to be in the line: find() would otherwise give npos, and replace() would throw
    // std::out_of_range.
    for (const auto& [mark, text] : {std::pair<std::string, std::string>{"@FACE@", face}, {"@CAPITAL@", capital},
                                     {"@TYPE@", businessType}})
        line.replace(line.find(mark), mark.size(), text);
    return line;
}

// Without a pair the answer is the bare envelope and no "output" is added. With one, only the face
// value and capital of the sample are overwritten, as texts with their commas.
std::string priceAnswer(std::optional<std::pair<std::string, std::string>> faceAndCapital) {
    json answer = envelope();
    if (faceAndCapital) {
        json detail = currentPriceDetail();
        detail["fcam_cnnm"] = faceAndCapital->first;
        detail["cpfn_cnnm"] = faceAndCapital->second;
        answer["output"] = detail;
    }
    return answer.dump();
}

class PriceRepairTest : public ConsoleTest {
protected:
    PriceRepairTest() {
        writeCatalogue();
        storeLogin();
    }

    void brokerSays(std::optional<std::pair<std::string, std::string>> faceAndCapital) {
        broker.server().answer(std::string(pricePath), ScriptedAnswer{200, priceAnswer(faceAndCapital)});
    }

    // The lines of "test 001", the reader's error lines replaced by one mark.
    Lines repair() {
        // A run that times out fails the test, but the lines it did print are still compared,
        // because EXPECT does not stop.
        ConsoleRun run = console({"test", "001"});
        EXPECT_FALSE(run.timedOut);
        Lines lines = commandLines(run);
        // Matched by its start alone, so an error of another kind keeps its text and fails the
        // comparison.
        for (auto& line : lines)
            if (line.starts_with("incorrectArrayItems(")) line = readError;
        return lines;
    }

    static std::string absolute(const std::string& relative) { return (fs::current_path() / relative).string(); }
};

const std::string broken0801 = "data/005930/price/prices-20230801.csv";

TEST_F(PriceRepairTest, TheFaceValueOrCapitalIsMendedWhereItOccursOnce) {
    struct Case {
        std::string name;
        std::pair<std::string, std::string> broker;
        std::string storedRow;
        Lines printed;
        std::optional<std::string> mendedRow; // nothing: the file stays as it was
    };
    const std::string rewritten = "REWRITTEN 005930 at " + absolute(broken0801);
    // In the third case "5,000" stands in the row twice, as face value and as business type, so
    // the text alone cannot tell which one to mend and the file stays. In the fourth the broker's
    // own text has no comma, and not even the COMMA line is printed.
    const Case cases[] = {
        {"face value once", {"5,000", "7780 억"}, row("20230801", "5,000", "7780 억"),
         {std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930", rewritten, "FINISHED"},
         row("20230801", "5000", "7780 억")},
        {"capital once", {"100", "7,780 억"}, row("20230801", "100", "7,780 억"),
         {std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930", rewritten, "FINISHED"},
         row("20230801", "100", "7780 억")},
        {"face value twice", {"5,000", "7780 억"}, row("20230801", "5,000", "7780 억", "5,000"),
         {std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930", "FINISHED"}, std::nullopt},
        {"no comma at the broker", {"5000", "7780 억"}, row("20230801", "5,000", "7780 억"),
         {std::string(readError), "TRYING RECOVER 005930", "FINISHED"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A file mended by one case would otherwise read cleanly in the next.
        fs::remove_all("data/005930");
        fs::create_directories("data/005930/price");
        // An empty line, and no line end after the last row.
        const std::string stored = headerLine() + "\n\n" + c.storedRow;
        writeText(broken0801, stored);
        brokerSays(c.broker);
        EXPECT_EQ(repair(), c.printed) << c.name;
        if (c.mendedRow) {
            // The rewrite also tidies the layout: header, empty line and unterminated row become
            // two lines that each end in a newline.
            EXPECT_EQ(fileText(broken0801), headerLine() + "\n" + *c.mendedRow + "\n") << c.name;
            // Reading the file back shows that the mended row really parses, as exactly one
            // record.
            EXPECT_EQ(readCsv<CapturePrice>(broken0801, true).size(), 1u) << c.name;
        } else {
            EXPECT_EQ(fileText(broken0801), stored) << c.name;
        }
    }
}

TEST_F(PriceRepairTest, FilesAreVisitedByDayUntilOneReadsCleanly) {
    fs::create_directories("data/005930/price");
    brokerSays(std::pair<std::string, std::string>{"5,000", "7780 억"});
    // Clean first: the broken later file is never looked at.
    writeText("data/005930/price/prices-20230701.csv", headerLine() + "\n" + row("20230701", "5000", "7780 억") + "\n");
    writeText(broken0801, headerLine() + "\n" + row("20230801", "5,000", "7780 억") + "\n");
    EXPECT_EQ(repair(), Lines{"FINISHED"});
    // A price is asked for only once a file has failed to read, and here the July file ends the
    // visit before that.
    EXPECT_TRUE(broker.requestsTo(pricePath).empty());

    // Broken first: mended, then the next file reads cleanly and ends the product.
    writeText("data/005930/price/prices-20230601.csv", headerLine() + "\n" + row("20230601", "5,000", "7780 억") + "\n");
    EXPECT_EQ(repair(), (Lines{std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930",
                               "REWRITTEN 005930 at " + absolute("data/005930/price/prices-20230601.csv"), "FINISHED"}));
    // The log covers the whole test. The first run asked for nothing, so this one request belongs
    // to the second, and the August file, still broken, caused none.
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 1u);
    EXPECT_EQ(broker.requestsTo(pricePath).front().queryItem("FID_INPUT_ISCD"), "005930");
}

// The file that fails to read and the file that is rewritten can differ: the rewrite goes to the
// price folder's file of the same day. With no such file, COMMA is printed but no REWRITTEN line
// follows.
TEST_F(PriceRepairTest, ACopyInAnotherFolderMendsThePriceFolderFile) {
    fs::create_directories("data/005930/backup");
    const std::string copy = headerLine() + "\n" + row("20230801", "5,000", "7780 억") + "\n";
    writeText("data/005930/backup/prices-20230801.csv", copy);
    // Names that do not qualify are not visited at all.
    writeText("data/005930/backup/prices-20230801.csv.bak", copy);
    // Next come a wrong prefix, a leading dot, a month 13 and a folder with a proper file name. If
    // one of these files were visited, its broken row would add lines to those expected.
    writeText("data/005930/backup/price-20230801.csv", copy);
    writeText("data/005930/backup/.prices-20230802.csv", copy);
    writeText("data/005930/backup/prices-20231301.csv", copy);
    fs::create_directories("data/005930/backup/prices-20230802.csv");
    brokerSays(std::pair<std::string, std::string>{"5,000", "7780 억"});
    EXPECT_EQ(repair(), (Lines{std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930", "FINISHED"}));
    EXPECT_EQ(fileText("data/005930/backup/prices-20230801.csv"), copy);
    EXPECT_FALSE(fs::exists(broken0801));

    // With the price folder's file present, that one is rewritten.
    writeText(broken0801, copy);
    // Both copies are broken at the start, yet only one error is printed, and the backup stays
    // broken.
    EXPECT_EQ(repair(), (Lines{std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930",
                               "REWRITTEN 005930 at " + absolute(broken0801), "FINISHED"}));
    EXPECT_EQ(fileText("data/005930/backup/prices-20230801.csv"), copy);
}

TEST_F(PriceRepairTest, ADayThePriceFolderCannotNameIsLeftAlone) {
    // "2023+801" reads as a day (a sign is allowed in each part) but names no file there.
    fs::create_directories("data/005930/price");
    const std::string broken = headerLine() + "\n" + row("20230801", "5,000", "7780 억") + "\n";
    writeText("data/005930/price/prices-2023+801.csv", broken);
    brokerSays(std::pair<std::string, std::string>{"5,000", "7780 억"});
    EXPECT_EQ(repair(), (Lines{std::string(readError), "TRYING RECOVER 005930", "COMMA: 005930", "FINISHED"}));
    EXPECT_EQ(fileText("data/005930/price/prices-2023+801.csv"), broken);
}

TEST_F(PriceRepairTest, AnAnswerWithoutOutputEndsTheProduct) {
    fs::create_directories("data/005930/price");
    writeText(broken0801, headerLine() + "\n" + row("20230801", "5,000", "7780 억") + "\n");
    writeText("data/005930/price/prices-20230901.csv", headerLine() + "\n" + row("20230901", "5,000", "7780 억") + "\n");
    brokerSays(std::nullopt);
    EXPECT_EQ(repair(), (Lines{std::string(readError), "TRYING RECOVER 005930", "Invalid result's output for 005930",
                               "FINISHED"}));
    // One request for two broken files: the missing output ends the product at the August file,
    // before September's is reached.
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 1u);
}

TEST_F(PriceRepairTest, WithoutCatalogueOrDataOnlyFinished) {
    // Products without a data folder print nothing.
    EXPECT_EQ(repair(), Lines{"FINISHED"});
    // Without the catalogue there are no products to go through, so even a broken file brings
    // neither an error line nor a request.
    fs::remove("data/shop-products.csv");
    fs::create_directories("data/005930/price");
    writeText(broken0801, headerLine() + "\n" + row("20230801", "5,000", "7780 억") + "\n");
    EXPECT_EQ(repair(), Lines{"FINISHED"});
    EXPECT_TRUE(broker.requestsTo(pricePath).empty());
}

} // namespace
} // namespace vexo::testing
