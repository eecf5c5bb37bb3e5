/*
 * Checks the commands that capture current prices, for one product or for the whole catalogue, by
 * calling the console object in this process. A test scripts the broker's price answers, sets the
 * fixture's moment, calls a command, and then compares the printed lines, the recorded pauses and
 * the month's price file. Captures go to one file per product and month, named after the first of
 * the month, with the newest row on top. The helpers reduce a stored row to its date, time and
 * price so that expectations stay short.
 */
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "market_fixture.hpp"
#include "quotations/sample_answers.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using Pauses = std::vector<std::chrono::nanoseconds>;

// Only the start of the header is compared, enough to tell that the file has its header and that
// the names are not localized.
constexpr std::string_view priceHeaderStart = "stockBusinessDate,captureTime,itemStateCode,marginalRate,";

// The price cell of a snapshot row comes after the two stamps and eleven other fields.
constexpr std::size_t priceCell = 13;

// Splits at every comma and knows no quoting. An empty cell in the middle is kept, so "a,,b" gives
// three cells, but an empty one at the very end is not returned.
Lines cellsOf(const std::string& line) {
    Lines cells;
    std::string cell;
    std::istringstream split(line);
    while (std::getline(split, cell, ',')) cells.push_back(cell);
    return cells;
}

// The comma depends on the line so far being non-empty, so the first cell must not be empty; here
// it is always a date.
std::string joined(const Lines& cells) {
    std::string line;
    for (const auto& cell : cells) line += (line.empty() ? "" : ",") + cell;
    return line;
}

// "date time price" of each data line of a price file.
Lines stampsAndPrices(const std::filesystem::path& path) {
    Lines rows;
    const Lines lines = fileLines(path);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Lines cells = cellsOf(lines[i]);
        // A line too short to have a price is returned whole, so that a failed comparison shows
        // what was in the file.
        rows.push_back(cells.size() > priceCell ? cells[0] + " " + cells[1] + " " + cells[priceCell] : lines[i]);
    }
    return rows;
}

class PriceCommandsTest : public InProcessMarketTest {};

TEST_F(PriceCommandsTest, TwoCapturesInOneSecondLeaveTheLaterOne) {
    // Both captures carry the stamp 103000, and the differing prices show which of them was kept.
    answerSequence(pricePath, {currentPriceAnswer("71500"), currentPriceAnswer("72000")});
    app().onNow({"005930"});
    app().onNow({"005930"});
    EXPECT_EQ(takeLines(), (Lines{"current product 005930 삼성전자", "current product 005930 삼성전자"}));
    EXPECT_EQ(stampsAndPrices("data/005930/price/prices-20310301.csv"), (Lines{"20310314 103000 72000"}));
    // A pause of 100 ms follows each successful capture. It is only recorded, so the test does not
    // wait.
    EXPECT_EQ(pauses, (Pauses{100ms, 100ms}));
}

TEST_F(PriceCommandsTest, TheLastSecondOfAMonthAndTheFirstOfTheNextGoToTwoFiles) {
    // The fixture's clock reads this member on each call, so assigning it moves the console's time
    // even after the console was made.
    moment = koreanTime("20310331", "235959");
    app().onNow({"000660"});
    moment = koreanTime("20310401", "000000");
    app().onNow({"000660"});
    EXPECT_EQ(stampsAndPrices("data/000660/price/prices-20310301.csv"), (Lines{"20310331 235959 71500"}));
    EXPECT_EQ(stampsAndPrices("data/000660/price/prices-20310401.csv"), (Lines{"20310401 000000 71500"}));
}

TEST_F(PriceCommandsTest, ACaptureMergesIntoTheStoredMonthNewestFirst) {
    struct Case {
        const char* name;
        Lines stored; // "date time price" of the stored rows, in file order
        Lines expected;
    };
    // In the last case the stored order is 1, 20 and 10 March and the capture is of the 14th. The
    // file must come out as 20, 14, 10, 1, so the new row is sorted in and not simply put on top.
    const Case cases[] = {
        {"a first capture makes the file", {}, {"20310314 103000 71500"}},
        {"the newer row goes on top", {"20310314 090000 1", "20310301 090000 2"},
         {"20310314 103000 71500", "20310314 090000 1", "20310301 090000 2"}},
        {"the row of the same second is replaced", {"20310314 103000 1", "20310314 090000 2"},
         {"20310314 103000 71500", "20310314 090000 2"}},
        {"a file out of order is rewritten newest first", {"20310301 090000 1", "20310320 090000 2", "20310310 090000 3"},
         {"20310320 090000 2", "20310314 103000 71500", "20310310 090000 3", "20310301 090000 1"}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const std::filesystem::path file = "data/005930/price/prices-20310301.csv";
        // Each case starts without the file, or rows of the case before would be merged in.
        std::filesystem::remove(file);
        if (!example.stored.empty()) {
            // A stored row is the current row with other stamps and price.
            app().onNow({"005930"});
            // A real capture serves as the pattern, which gives the stored rows the full header
            // and the right number of cells. The capture itself is not part of the text written
            // back, so it does not disturb the case.
            const Lines fresh = fileLines(file);
            std::string text = fresh[0] + "\n";
            for (const std::string& row : example.stored) {
                std::istringstream parts(row);
                std::string date, time, price;
                parts >> date >> time >> price;
                Lines cells = cellsOf(fresh[1]);
                cells[0] = date, cells[1] = time, cells[priceCell] = price;
                text += joined(cells) + "\n";
            }
            writeText(file, text);
        }
        // The capture under test, at the same fixed moment as the pattern row above.
        app().onNow({"005930"});
        EXPECT_EQ(stampsAndPrices(file), example.expected);
        EXPECT_TRUE(fileLines(file)[0].starts_with(priceHeaderStart));
    }
}

TEST_F(PriceCommandsTest, AFailedCaptureStoresNothingAndKeepsTheCurrentProduct) {
    struct Case {
        const char* name;
        std::string answer;
        std::string productNo;
        std::string storedFile; // "" for none
        Lines printed;
        std::size_t requests;
    };
    const std::string foreignTable = "date,time\n20310301,090000\n";
    // The first two cases fail after the broker answered, the last two before it is asked, because
    // the product number becomes a folder name and is checked first. The stored file of another
    // table has to survive unchanged and not be overwritten.
    const Case cases[] = {
        {"a refusal decodes without output", brokerRefusal("EGW00201", "초당 거래건수를 초과하였습니다."), "000660", "",
         {"Invalid result's output for 000660"}, 1},
        {"a stored file of another table", currentPriceAnswer(), "000660", foreignTable,
         {"incorrectArrayItems(\"20310301,090000\", 2, 82)"}, 1},
        {"a product number that would leave its folder", currentPriceAnswer(), "../000660", "",
         {"invalidPathPart(\"product number\", \"../000660\")"}, 0},
        {"a product number with a blank", currentPriceAnswer(), "00 660", "",
         {"invalidPathPart(\"product number\", \"00 660\")"}, 0},
    };
    // Makes the console before the loop, so that requests it may send while starting are cleared
    // and not counted for the first case.
    app();
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        broker.server().clearRequests();
        answer(pricePath, example.answer);
        const std::filesystem::path file = "data/000660/price/prices-20310301.csv";
        std::filesystem::remove(file);
        // The folder is made even for cases without a stored file, so a missing file means that
        // none was written and not that there was no place for it.
        std::filesystem::create_directories(file.parent_path());
        if (!example.storedFile.empty()) writeText(file, example.storedFile);
        app().onNow({example.productNo});
        EXPECT_EQ(takeLines(), example.printed);
        EXPECT_EQ(broker.requestsTo(pricePath).size(), example.requests);
        // The current product changes only after a successful capture, so it is still the one the
        // console started with.
        EXPECT_EQ(app().currentShortCode(), "005930");
        EXPECT_TRUE(pauses.empty());
        if (example.storedFile.empty()) EXPECT_FALSE(std::filesystem::exists(file));
        else EXPECT_EQ(fileText(file), example.storedFile);
    }
    // Where "../000660" would have led from inside the data folder.
    EXPECT_FALSE(std::filesystem::exists("000660"));
}

TEST_F(PriceCommandsTest, AProductTheCatalogueLacksIsAskedForAndMadeCurrentWithoutAName) {
    app().onNow({"123456"});
    // The blank before the missing name stays, so the line ends with it.
    EXPECT_EQ(takeLines(), (Lines{"current product 123456 "}));
    EXPECT_EQ(broker.lastRequestTo(pricePath).queryItem("FID_INPUT_ISCD"), "123456");
}

TEST_F(PriceCommandsTest, WithoutAnArgumentTheCurrentProductIsCaptured) {
    // The console starts with a current product, so it has to be cleared to reach the refusal,
    // which comes before any request.
    app().setCurrentShortCode(std::nullopt);
    app().onNow({});
    EXPECT_EQ(takeLines(), (Lines{"Invalid productNo"}));
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 0u);

    app().setCurrentShortCode("066570");
    app().onNow({});
    EXPECT_EQ(takeLines(), (Lines{"current product 066570 LG전자"}));
    EXPECT_TRUE(std::filesystem::exists("data/066570/price/prices-20310301.csv"));
}

TEST_F(PriceCommandsTest, ThePrintedFormShowsTheSnapshotOnlyWhenAskedFor) {
    EXPECT_TRUE(app().getCurrentPrice("005930", true));
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].starts_with("CapturePrice")) << printed[0];
    EXPECT_NE(printed[0].find("20310314"), std::string::npos);
    EXPECT_TRUE(app().getCurrentPrice("005930", false));
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(PriceCommandsTest, LocalizedNamesNeverReachThePriceFile) {
    // The table renames the first column of the price file. The header must still start with the
    // original name, because later captures read the file back and merge into it.
    writeText("data/localized-names.csv", "fieldName,localizedName\nstockBusinessDate,영업일자\n");
    app().onLocalizeOnOff({"on"});
    app().onNow({"005930"});
    EXPECT_TRUE(fileLines("data/005930/price/prices-20310301.csv")[0].starts_with(priceHeaderStart));
}

TEST_F(PriceCommandsTest, NowAllCapturesEveryProductOnABusinessDay) {
    app().setCurrentShortCode("066570");
    // The answers are used in the order the products are visited: 000660, 005930, 066570. The
    // refusal therefore hits the middle one, and the last "DONE true" shows that the run goes on
    // after it.
    answerSequence(pricePath, {currentPriceAnswer(), brokerRefusal("EGW00201", "초당 거래건수를 초과하였습니다."),
                               currentPriceAnswer()});
    app().onNowAll({"ignored"});
    EXPECT_EQ(takeLines(), (Lines{"DONE true 000660", "Invalid result's output for 005930", "DONE false 005930",
                                  "DONE true 066570", "FINISHED"}));
    // Three products but two pauses, as the refused one adds none.
    EXPECT_EQ(pauses, (Pauses{100ms, 100ms}));
    EXPECT_EQ(app().currentShortCode(), "066570");
}

TEST_F(PriceCommandsTest, NowAllOnAHolidaySkipsEveryProduct) {
    moment = koreanTime("20310315", "103000");
    calendarDay("20310315", false);
    app().onNowAll({});
    // The day is judged anew for each product, so the holiday line appears three times, once for
    // each product of the catalogue.
    EXPECT_EQ(takeLines(), (Lines{"DONE today is holiday", "DONE today is holiday", "DONE today is holiday", "FINISHED"}));
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 0u);
}

TEST_F(PriceCommandsTest, NowAllCapturesEveryProductWhenTheCalendarCannotTell) {
    // The stored calendar lacks the day and the broker's calendar answers nothing useful.
    moment = koreanTime("20310318", "103000");
    app().onNowAll({});
    // A day that the calendar cannot decide counts as open: each product first reports noData and
    // is then captured as usual.
    EXPECT_EQ(takeLines(), (Lines{"noData", "DONE true 000660", "noData", "DONE true 005930", "noData",
                                  "DONE true 066570", "FINISHED"}));
    EXPECT_EQ(broker.requestsTo(pricePath).size(), 3u);
    EXPECT_EQ(pauses, (Pauses{100ms, 100ms, 100ms}));
}

TEST_F(PriceCommandsTest, NowAllWithAnEmptyCatalogueOnlyFinishes) {
    // A catalogue with its header line alone, written before the console is made on first use.
    writeText("data/shop-products.csv", "baseDate,shortCode,isinCode,marketCategory,itemName,corporationNo\n");
    app().onNowAll({});
    EXPECT_EQ(takeLines(), (Lines{"FINISHED"}));
}

} // namespace
} // namespace vexo::testing
