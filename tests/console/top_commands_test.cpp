/*
 * Performs the commands top and topAll inside the test process against a fake broker and checks
 * the printed lines, the files under data/top30, the requests the broker received and the pauses
 * taken. A test sets the broker's answer where it needs a certain one, performs a command, and
 * then takes the printed lines. The fixture's `moment` serves as the clock, and it gives the file
 * names their day and second. Most tests run with a login for the real server; the last class goes
 * without it and expects refusals.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "market_fixture.hpp"
#include "quotations/sample_answers.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using Pauses = std::vector<std::chrono::nanoseconds>;

// The first line of a stored ranking, in the order in which the rows below are compared: name,
// number, rank, price and so on.
constexpr std::string_view rankHeader =
    "htsProductName,shortProductNo,dataRank,currentStockPrice,previousDayVariableRatioSign,previousDayVariableRatio,"
    "previousDayDiffRatio,accumulatedVolume,previousDayVolume,listedStockCount,averageVolume,"
    "nDayBeforeClosingPriceDiffRatio,volumeIncreaseRate,volumeTurnoverRate,nDayVolumeTurnoverRate,"
    "averageTradingAmount,tradingAmountTurnoverRate,nDayTradingAmountTurnoverRate,accumulatedTradingAmount";

std::string rankingOf(const json& rows) { return brokerAnswer({{"output", rows}}); }

class TopCommandsTest : public InProcessMarketTest {
protected:
    // Rankings are served by the real server only.
    TopCommandsTest() { storeLogin(false, moment + std::chrono::hours(24)); }

    // Lists the kinds in the order they were asked for. A request without the item shows as "?",
    // so it fails the comparison instead of being passed over.
    Lines kindsAsked() const {
        Lines kinds;
        for (const auto& request : broker.requestsTo(volumeRankPath))
            kinds.push_back(request.queryItem("FID_BLNG_CLS_CODE").value_or("?"));
        return kinds;
    }
};

TEST_F(TopCommandsTest, TheRankingIsPrintedAsATableAndStoredInANewFile) {
    json rows = json::array({volumeRankRow("1", "삼성전자", "005930"),
                             volumeRankRow("2", "KODEX 200선물인버스2X 합성", "252670")});
    // A cell that is no number is printed as it came.
    rows[1]["avrg_vol"] = "x";
    answer(volumeRankPath, rankingOf(rows));
    perform(VexoCommand::top, {});
    // Cells are padded by display columns: 삼성전자 takes 8 and is filled up with blanks, while the
    // second name takes 26 and is printed whole with one blank behind it. The "x" is not padded
    // either, so the amount after it moves left.
    EXPECT_EQ(takeLines(), (Lines{
                               "TOP: 0:평균거래량",
                               "랭킹  단축상품코드  상품명  가격  평균거래량  누적거래대금",
                               "1 005930 삼성전자             71,500     14,321,456      1,023,456,789,012        ",
                               "2 252670 KODEX 200선물인버스2X 합성 71,500     x 1,023,456,789,012        ",
                               "wrote top30-av-20310314-103000.csv with 2",
                           }));
    const Lines file = fileLines("data/top30/20310314/top30-av-20310314-103000.csv");
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0], rankHeader);
    // The file keeps the broker's plain values: the price is 71500 here and 71,500 in the printed
    // table.
    EXPECT_TRUE(file[2].starts_with("KODEX 200선물인버스2X 합성,252670,2,71500,5,")) << file[2];
    EXPECT_TRUE(pauses.empty());
    const RecordedRequest request = broker.lastRequestTo(volumeRankPath);
    EXPECT_EQ(request.header("tr_id"), "FHPST01710000");
    EXPECT_EQ(request.queryItem("FID_DIV_CLS_CODE"), "0");
}

TEST_F(TopCommandsTest, TheKindIsOneDecimalWordOrElseTheFirst) {
    struct Case {
        VexoConsole::Arguments args;
        std::string firstLine;
        Lines asked;
    };
    // A single integer chooses the kind, so "02" is 2 and "+3" is 3. No word, two words, or a word
    // that is no integer falls back to kind 0. An integer outside 0 to 4 is refused before any
    // request is sent.
    const Case cases[] = {
        {{}, "TOP: 0:평균거래량", {"0"}},
        {{"x"}, "TOP: 0:평균거래량", {"0"}},
        {{"3", "4"}, "TOP: 0:평균거래량", {"0"}},
        {{"1"}, "TOP: 1:거래증가율", {"1"}},
        {{"02"}, "TOP: 2:평균거래회전율", {"2"}},
        {{"+3"}, "TOP: 3:거래금액순", {"3"}},
        {{"4"}, "TOP: 4:평균거래금액회전율", {"4"}},
        {{"7"}, "Incorrect belong type: 7", {}},
        {{"-1"}, "Incorrect belong type: -1", {}},
        {{"1.0"}, "TOP: 0:평균거래량", {"0"}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.args.empty() ? "" : example.args.front());
        // Without this, kindsAsked would also list the requests of the cases before.
        broker.server().clearRequests();
        perform(VexoCommand::top, example.args);
        const Lines printed = takeLines();
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.front(), example.firstLine);
        EXPECT_EQ(kindsAsked(), example.asked);
    }
}

TEST_F(TopCommandsTest, ARefusedRankingWritesNothing) {
    answer(volumeRankPath, brokerRefusal("EGW00201", "초당 거래건수를 초과하였습니다."));
    perform(VexoCommand::top, {"1"});
    EXPECT_EQ(takeLines(), (Lines{"TOP: 1:거래증가율", "Error EGW00201 초당 거래건수를 초과하였습니다."}));
    // Not even the folder is made when the broker refuses.
    EXPECT_FALSE(std::filesystem::exists("data/top30"));
}

TEST_F(TopCommandsTest, TwoRankingsOfOneKindInOneSecondShareTheFile) {
    answerSequence(volumeRankPath, {rankingOf(json::array({volumeRankRow("1", "삼성전자", "005930"),
                                                           volumeRankRow("2", "LG전자", "066570")})),
                                    rankingOf(json::array({volumeRankRow("1", "SK하이닉스", "000660")}))});
    perform(VexoCommand::top, {"3"});
    perform(VexoCommand::top, {"3"});
    const Lines file = fileLines("data/top30/20310314/top30-tv-20310314-103000.csv");
    // The second ranking replaces the first: a header and one row. Appending would have left more
    // than two lines.
    ASSERT_EQ(file.size(), 2u);
    EXPECT_TRUE(file[1].starts_with("SK하이닉스,000660,1,")) << file[1];
}

TEST_F(TopCommandsTest, AfterMidnightTheRankingGoesToTheNewDay) {
    // The login was stored for 24 hours from the earlier moment, 10:30 the day before, so it is
    // still valid after this step of about thirteen and a half hours.
    moment = koreanTime("20310315", "000001");
    perform(VexoCommand::top, {"4"});
    EXPECT_TRUE(std::filesystem::exists("data/top30/20310315/top30-atvtr-20310315-000001.csv"));
}

TEST_F(TopCommandsTest, LocalizedNamesHeadTheFileWhenSwitchedOn) {
    // Only the first column has a localized name; the second keeps its field name in the header.
    writeText("data/localized-names.csv", "fieldName,localizedName\nhtsProductName,종목명\n");
    perform(VexoCommand::localizeOnOff, {"on"});
    perform(VexoCommand::top, {});
    EXPECT_TRUE(fileLines("data/top30/20310314/top30-av-20310314-103000.csv")[0].starts_with("종목명,shortProductNo,"));
}

TEST_F(TopCommandsTest, TopAllStoresEveryKindAndGoesOnAfterAFailure) {
    const std::string ranking = rankingOf(json::array({volumeRankRow("1", "삼성전자", "005930")}));
    // One answer for each of the five kinds, in order: the third cannot be parsed and the fourth
    // is a refusal.
    answerSequence(volumeRankPath, {ranking, ranking, "not json",
                                    brokerRefusal("EGW00201", "초당 거래건수를 초과하였습니다."), ranking});
    perform(VexoCommand::topAll, {"ignored"});
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[0], "wrote top30-av-20310314-103000.csv with 1");
    EXPECT_EQ(printed[1], "wrote top30-vir-20310314-103000.csv with 1");
    EXPECT_TRUE(printed[2].starts_with("dataCorrupted(")) << printed[2];
    EXPECT_EQ(printed[3], "Error EGW00201 초당 거래건수를 초과하였습니다.");
    EXPECT_EQ(printed[4], "wrote top30-atvtr-20310314-103000.csv with 1");
    EXPECT_EQ(printed[5], "FINISHED");
    EXPECT_EQ(kindsAsked(), (Lines{"0", "1", "2", "3", "4"}));
    // Three rankings were stored and three pauses taken; the corrupted and the refused answer add
    // none.
    EXPECT_EQ(pauses, (Pauses{200ms, 200ms, 200ms}));
}

TEST_F(TopCommandsTest, ARankingThatCannotBeStoredIsNotPacedAndTheNextKindIsAsked) {
    // A folder where the second kind's file would go.
    std::filesystem::create_directories("data/top30/20310314/top30-vir-20310314-103000.csv/inside");
    perform(VexoCommand::topAll, {});
    const Lines printed = takeLines();
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[0], "wrote top30-av-20310314-103000.csv with 2");
    EXPECT_EQ(printed[1].find("wrote"), std::string::npos) << printed[1];
    EXPECT_EQ(printed[2], "wrote top30-avtr-20310314-103000.csv with 2");
    EXPECT_EQ(printed[5], "FINISHED");
    EXPECT_EQ(kindsAsked(), (Lines{"0", "1", "2", "3", "4"}));
    // Four of the five kinds were stored, which gives four pauses; the second kind adds none
    // although the broker did answer it.
    EXPECT_EQ(pauses, (Pauses{200ms, 200ms, 200ms, 200ms}));
    EXPECT_TRUE(std::filesystem::exists("data/top30/20310314/top30-vir-20310314-103000.csv/inside"));
}

// Keeps the fixture's own login, without the real one that TopCommandsTest stores.
class TopOnTheMockServerTest : public InProcessMarketTest {};

TEST_F(TopOnTheMockServerTest, TheMockServerIsNeverAskedForARanking) {
    perform(VexoCommand::top, {});
    perform(VexoCommand::topAll, {});
    // topAll prints one refusal for each of the five kinds and no title lines, whereas top prints
    // its title before it is refused. Together with FINISHED that makes eight lines.
    const Lines refused(5, "unsupportedQueryAtMockServer");
    Lines expected{"TOP: 0:평균거래량", "unsupportedQueryAtMockServer"};
    expected.insert(expected.end(), refused.begin(), refused.end());
    expected.push_back("FINISHED");
    EXPECT_EQ(takeLines(), expected);
    EXPECT_TRUE(broker.requestsTo(volumeRankPath).empty());
    EXPECT_TRUE(pauses.empty());
}

} // namespace
} // namespace vexo::testing
