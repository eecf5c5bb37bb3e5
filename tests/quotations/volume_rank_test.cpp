/*
 * Checks the volume ranking from two sides. The decoding tests turn sample rows into
 * VolumeRankResult and back, through JSON and through rows of text cells. The query tests register
 * an answer under rankPath on one of the fixture's servers, call getVolumeRanking on an account,
 * and look at the result, the error or the recorded requests. The answer has to be registered
 * before the call that fetches it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using Row = VolumeRankResult::OutputDetail;

constexpr std::string_view rankPath = "/uapi/domestic-stock/v1/quotations/volume-rank";

TEST(VolumeRankDecoding, ReadsRankedRows) {
    json answer = envelope({{"output", {volumeRankRow("1", "삼성전자", "005930"), volumeRankRow("2", "SK하이닉스", "000660")}}});
    VolumeRankResult result = decodeJson<VolumeRankResult>(std::string_view(answer.dump()));
    ASSERT_TRUE(result.output);
    ASSERT_EQ(result.output->size(), 2u);
    EXPECT_EQ((*result.output)[1].htsProductName, "SK하이닉스");
    EXPECT_EQ((*result.output)[1].dataRank, "2");
    EXPECT_EQ((*result.output)[0].nDayBeforeClosingPriceDiffRatio, "-0.56");
    // Comparing whole objects shows that decoding loses no member and encoding adds or renames
    // none.
    EXPECT_EQ(encodeJson((*result.output)[0]), volumeRankRow("1", "삼성전자", "005930"));

    json spoiled = answer;
    // One missing member in the second row fails the whole answer; the intact first row is not
    // returned alone.
    spoiled["output"][1].erase("vol_inrt");
    EXPECT_THROW(decodeJson<VolumeRankResult>(spoiled), DecodingError);
    // Starting again from the intact answer leaves the number 1 in place of the string "1" as the
    // only reason to throw.
    spoiled = answer;
    spoiled["output"][0]["data_rank"] = 1;
    EXPECT_THROW(decodeJson<VolumeRankResult>(spoiled), DecodingError);
}

TEST(VolumeRankRow, CsvRowAndSymbols) {
    Row empty = fromRow<Row>(std::vector<std::string>(19), "");
    EXPECT_EQ(empty.htsProductName, "");
    EXPECT_EQ(empty.accumulatedTradingAmount, "");
    // The lengths on both sides of 19 are refused, so a row is neither padded nor cut.
    expectRowLengthRefused<Row>(18, 19);
    expectRowLengthRefused<Row>(20, 19);

    Row row = decodeJson<Row>(volumeRankRow("3", "카카오", "035720"));
    // Cells follow the order of Row's symbols, not the sorted JSON keys: the name comes first and
    // the rank third.
    std::vector<std::string> cells = rowCells(row);
    EXPECT_EQ(cells[0], "카카오");
    EXPECT_EQ(cells[2], "3");
    EXPECT_EQ(encodeJson(fromRow<Row>(cells, "")), encodeJson(row));

    std::vector<std::string> symbols = Row::symbols();
    ASSERT_EQ(symbols.size(), 19u);
    EXPECT_EQ(symbols.front(), "htsProductName");
    EXPECT_EQ(symbols.back(), "accumulatedTradingAmount");
    EXPECT_TRUE(Row::localizedSymbols().empty());
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class VolumeRankQuery : public QuotationServers {};

TEST_F(VolumeRankQuery, SendsEveryEntryInKeyOrder) {
    real.answer(std::string(rankPath),
                jsonAnswer(envelope({{"output", {volumeRankRow("1", "삼성전자", "005930")}}}).dump()));
    VolumeRankResult result = account(false)->getVolumeRanking(
        RankingOption{DivisionClassCode::preferredStock, BelongClassCode::averageTransactionValueTurnoverRate});
    ASSERT_TRUE(result.output);

    RecordedRequest request = onlyRequest(real);
    EXPECT_EQ(request.path, rankPath);
    expectBrokerHeaders(request, "FHPST01710000");
    EXPECT_EQ(request.header("custtype"), "P");
    EXPECT_FALSE(request.header("tr_cont"));
    // The two options arrive as "2" for preferredStock and "4" for
    // averageTransactionValueTurnoverRate. Entries without a value are still sent, with an empty
    // text, and the list is compared in ascending key order.
    EXPECT_EQ(request.query, (NameValues{{"FID_BLNG_CLS_CODE", "4"},
                                         {"FID_COND_MRKT_DIV_CODE", "J"},
                                         {"FID_COND_SCR_DIV_CODE", "20171"},
                                         {"FID_DIV_CLS_CODE", "2"},
                                         {"FID_INPUT_DATE_1", ""},
                                         {"FID_INPUT_ISCD", "0000"},
                                         {"FID_INPUT_PRICE_1", ""},
                                         {"FID_INPUT_PRICE_2", "1000000"},
                                         {"FID_TRGT_CLS_CODE", "000000000"},
                                         {"FID_TRGT_EXLS_CLS_CODE", "000000"},
                                         {"FID_VOL_CNT", ""}}));
}

TEST_F(VolumeRankQuery, EveryKindSendsItsCode) {
    real.answer(std::string(rankPath), jsonAnswer(envelope().dump()));
    auto logged = account(false);
    // The order of this list is part of the check: the request at index i must carry code i, from
    // averageVolume as "0" to averageTransactionValueTurnoverRate as "4".
    for (auto kind : {BelongClassCode::averageVolume, BelongClassCode::volumeIncreaseRate,
                      BelongClassCode::averageVolumeTurnoverRate, BelongClassCode::transactionValue,
                      BelongClassCode::averageTransactionValueTurnoverRate}) {
        VolumeRankResult result = logged->getVolumeRanking(RankingOption{DivisionClassCode::all, kind});
        EXPECT_FALSE(result.output);
    }
    auto requests = real.requests();
    // Five records for five queries also shows that logging in adds none to this list.
    ASSERT_EQ(requests.size(), 5u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].queryItem("FID_BLNG_CLS_CODE"), std::to_string(i));
        EXPECT_EQ(requests[i].queryItem("FID_DIV_CLS_CODE"), "0");
    }
}

TEST_F(VolumeRankQuery, ReturnsAnAnswerWithoutOutputWhateverItsCode) {
    real.answer(std::string(rankPath),
                jsonAnswer(R"({"rt_cd":"7","msg_cd":"EGW00201","msg1":"초당 거래건수를 초과하였습니다."})"));
    // A result code other than "0" does not throw here, so a caller has to look at resultCode and
    // at whether output is present.
    VolumeRankResult result = account(false)->getVolumeRanking({});
    EXPECT_EQ(result.answer.resultCode, "7");
    EXPECT_FALSE(result.output);
}

TEST_F(VolumeRankQuery, MockServerIsRefusedBeforeSending) {
    // An answer is ready on the mock server, so the error can't come from an unanswered path; the
    // zero request count shows that the refusal comes first.
    mock.answer(std::string(rankPath), jsonAnswer(envelope().dump()));
    auto onMock = account(true);
    EXPECT_EQ(generalErrorOf([&] { onMock->getVolumeRanking({}); }), GeneralError::Case::unsupportedQueryAtMockServer);
    EXPECT_EQ(requestsMade(), 0u);
}

TEST_F(VolumeRankQuery, NeedsALogin) {
    expectRefusedWithoutLogin([](VexoAccount& account) { account.getVolumeRanking({}); });
}

} // namespace
