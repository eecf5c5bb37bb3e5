/*
 * Checks the current price answer from decoding through CSV rows to the query sent to the broker.
 * The decoding tests start from one complete sample detail, wrap it in an answer envelope, change
 * single keys and look at the result or the error. The row tests rely on a fixed order of 80
 * cells, in which empty cells have a meaning of their own. The query tests script a local server
 * first, call the account, and then inspect the one recorded request.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quotation_fixture.hpp"
#include "sample_answers.hpp"
#include "vexome/quotations/current_price.hpp"

namespace {

using namespace vexo;
using namespace vexo::testing;
using Detail = CurrentPriceResult::OutputDetail;
using StateClass = CurrentPriceResult::StateClass;

constexpr std::string_view pricePath = "/uapi/domestic-stock/v1/quotations/inquire-price";

json answerWith(const json& detail) { return envelope({{"output", detail}}); }

// Goes through text so that the answer is parsed as a received body would be. The dumped string is
// a temporary that lives until the call ends, long enough for the view into it.
CurrentPriceResult decoded(const json& answer) { return decodeJson<CurrentPriceResult>(std::string_view(answer.dump())); }

TEST(CurrentPriceDecoding, ReadsTheWholeDetail) {
    CurrentPriceResult result = decoded(answerWith(currentPriceDetail()));
    EXPECT_EQ(result.answer.resultCode, "0");
    EXPECT_EQ(result.answer.message, "정상처리 되었습니다.");
    // Must be fatal, since the next line dereferences the optional.
    ASSERT_TRUE(result.output);
    const Detail& detail = *result.output;
    EXPECT_EQ(detail.itemStateCode, StateClass::creditWorthy);
    EXPECT_EQ(detail.koreanMarketName, "KOSPI200");
    EXPECT_EQ(detail.newHighLowPriceClassCode, "신저가");
    EXPECT_EQ(detail.koreanBusinessTypeName, "전기.전자");
    EXPECT_EQ(detail.creditAllowable, YesNo::yes);
    EXPECT_EQ(detail.temporaryStopped, YesNo::no);
    EXPECT_EQ(detail.marginalRateClassCode, MarginalRateClass::_40);
    EXPECT_EQ(detail.currentStockPrice, "71500");
    EXPECT_EQ(detail.previousDayVariableRatio, "-400") << "numbers stay the broker's texts";
    EXPECT_EQ(detail.eps, "4940.00");
    EXPECT_EQ(detail.capitalCurrency, "7780 억");
    EXPECT_EQ(detail.approachRate, "0.00");
    EXPECT_EQ(detail.marketWarningCode, MarketWarning::none);
    EXPECT_EQ(detail.shortOverheated, YesNo::no);

    // Comparing whole objects shows that no key of the sample is lost, renamed or added on the way
    // through.
    EXPECT_EQ(encodeJson(detail), currentPriceDetail()) << "encodes with the same keys";
}

class CurrentPriceOptionalKeys : public ::testing::TestWithParam<const char*> {};

// A missing key and an explicit null must give the same result: the field stays absent and is left
// out when encoding, so 79 of the 80 keys remain.
TEST_P(CurrentPriceOptionalKeys, AbsentOrNullLeaveTheFieldAbsent) {
    for (bool asNull : {false, true}) {
        json detail = currentPriceDetail();
        if (asNull) detail[GetParam()] = nullptr;
        else detail.erase(GetParam());
        // The detail is taken by value because the decoded result is a temporary that is gone
        // after this statement.
        Detail read = *decoded(answerWith(detail)).output;
        json back = encodeJson(read);
        EXPECT_FALSE(back.contains(GetParam())) << GetParam() << (asNull ? " null" : " missing");
        EXPECT_EQ(back.size(), 79u);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, CurrentPriceOptionalKeys,
                         ::testing::Values("new_hgpr_lwpr_cls_code", "bstp_kor_isnm", "apprch_rate"));

struct StrictCase {
    const char* title;
    // Changes a fresh, valid answer in place, so each case contains exactly one fault.
    std::function<void(json& answer)> spoil;
    DecodingError::Case expected;
    // Dotted path from the top of the answer to the offending key, such as "output.stck_prpr".
    const char* path;
};

class CurrentPriceStrictDecoding : public ::testing::TestWithParam<StrictCase> {};

TEST_P(CurrentPriceStrictDecoding, FailsTheWholeAnswer) {
    json answer = answerWith(currentPriceDetail());
    GetParam().spoil(answer);
    try {
        decoded(answer);
        // Without this, an answer that decodes despite the fault would pass silently.
        FAIL() << GetParam().title << " decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.which(), GetParam().expected) << GetParam().title;
        EXPECT_EQ(error.path(), GetParam().path) << GetParam().title;
    }
}

// A missing key, a null and a wrong type are three different errors, and a value of the right type
// that matches no known code is a fourth. An optional text may be absent or null, but a number in
// it is still a type mismatch. The margin class accepts an empty text, yet null is refused there
// as well. Faults in the envelope are reported without the "output." prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrentPriceStrictDecoding,
    ::testing::Values(
        StrictCase{"required detail key missing", [](json& a) { a["output"].erase("stck_prpr"); },
                   DecodingError::Case::keyNotFound, "output.stck_prpr"},
        StrictCase{"required detail key null", [](json& a) { a["output"]["stck_prpr"] = nullptr; },
                   DecodingError::Case::valueNotFound, "output.stck_prpr"},
        StrictCase{"number where text is declared", [](json& a) { a["output"]["stck_prpr"] = 71500; },
                   DecodingError::Case::typeMismatch, "output.stck_prpr"},
        StrictCase{"number in an optional text", [](json& a) { a["output"]["apprch_rate"] = 0; },
                   DecodingError::Case::typeMismatch, "output.apprch_rate"},
        StrictCase{"unknown warning code", [](json& a) { a["output"]["mrkt_warn_cls_code"] = "04"; },
                   DecodingError::Case::dataCorrupted, "output.mrkt_warn_cls_code"},
        StrictCase{"state code 56", [](json& a) { a["output"]["iscd_stat_cls_code"] = "56"; },
                   DecodingError::Case::dataCorrupted, "output.iscd_stat_cls_code"},
        StrictCase{"flag in lower case", [](json& a) { a["output"]["ssts_yn"] = "y"; },
                   DecodingError::Case::dataCorrupted, "output.ssts_yn"},
        StrictCase{"flag as a boolean", [](json& a) { a["output"]["temp_stop_yn"] = false; },
                   DecodingError::Case::typeMismatch, "output.temp_stop_yn"},
        StrictCase{"empty enumeration value null", [](json& a) { a["output"]["grmn_rate_cls_code"] = nullptr; },
                   DecodingError::Case::valueNotFound, "output.grmn_rate_cls_code"},
        StrictCase{"message missing", [](json& a) { a.erase("msg1"); }, DecodingError::Case::keyNotFound, "msg1"},
        StrictCase{"output not an object", [](json& a) { a["output"] = json::array(); },
                   DecodingError::Case::typeMismatch, "output"}));

// One space and an empty text are separate codes here. Merging them would change the value when it
// is written back, so both the JSON and cell 9 of the row are checked.
TEST(CurrentPriceDecoding, BlankAndEmptyMarginClassesStayApart) {
    json detail = currentPriceDetail();
    detail["grmn_rate_cls_code"] = " ";
    Detail blank = *decoded(answerWith(detail)).output;
    EXPECT_EQ(blank.marginalRateClassCode, MarginalRateClass::undefined);
    EXPECT_EQ(encodeJson(blank)["grmn_rate_cls_code"], " ");

    detail["grmn_rate_cls_code"] = "";
    Detail empty = *decoded(answerWith(detail)).output;
    EXPECT_EQ(empty.marginalRateClassCode, MarginalRateClass::undefined2);
    EXPECT_EQ(rowCells(empty)[9], "");
    EXPECT_EQ(rowCells(blank)[9], " ");
}

TEST(CurrentPriceDecoding, AnswerWithoutOutputSucceeds) {
    // A refusal from the broker comes without "output". It decodes normally, so callers have to
    // look at the result code or the optional before using a price.
    CurrentPriceResult result =
        decoded({{"rt_cd", "1"}, {"msg_cd", "EGW00201"}, {"msg1", "초당 거래건수를 초과하였습니다."}});
    EXPECT_EQ(result.answer.resultCode, "1");
    EXPECT_EQ(result.answer.messageCode, "EGW00201");
    EXPECT_FALSE(result.output);
}

TEST(CurrentPriceRow, RoundTripsThroughCsvCells) {
    Detail detail = *decoded(answerWith(currentPriceDetail())).output;
    std::vector<std::string> cells = rowCells(detail);
    ASSERT_EQ(cells.size(), 80u);
    // Codes are written in their raw form: "55" is the cell for creditWorthy, and "N" at the end
    // is the cell for no.
    EXPECT_EQ(cells.front(), "55");
    EXPECT_EQ(cells[2], "KOSPI200");
    EXPECT_EQ(cells.back(), "N");
    Detail read = fromRow<Detail>(cells, joinedCells(cells));
    // Equal encodings mean that all encoded fields survived the trip through text cells.
    EXPECT_EQ(encodeJson(read), encodeJson(detail));
}

TEST(CurrentPriceRow, OptionalTextsArePresentAfterReading) {
    json answer = currentPriceDetail();
    answer.erase("apprch_rate");
    Detail detail = *decoded(answerWith(answer)).output;
    // The absent rate becomes an empty cell, and reading gives it back as a present, empty text.
    // The trip through a row therefore does not preserve absence.
    Detail read = fromRow<Detail>(rowCells(detail), "");
    ASSERT_TRUE(read.approachRate);
    EXPECT_EQ(*read.approachRate, "");
}

TEST(CurrentPriceRow, EmptyCellsGiveTheEmptyCodes) {
    Detail read = fromRow<Detail>(std::vector<std::string>(80), "");
    EXPECT_EQ(read.itemStateCode, StateClass::undefined);
    // The margin class uses undefined2 for an empty cell because its undefined case already stands
    // for a single space.
    EXPECT_EQ(read.marginalRateClassCode, MarginalRateClass::undefined2);
    EXPECT_EQ(read.marketWarningCode, MarketWarning::undefined);
    EXPECT_EQ(read.temporaryStopped, YesNo::undefined);
    EXPECT_EQ(read.shortOverheated, YesNo::undefined);
    EXPECT_EQ(read.newHighLowPriceClassCode, "");
}

TEST(CurrentPriceRow, WrongLengthOrCodeIsRefused) {
    // One cell too few and one too many: the length must match exactly, with no filling up or
    // cutting off.
    expectRowLengthRefused<Detail>(79, 80);
    expectRowLengthRefused<Detail>(81, 80);
    std::vector<std::string> cells(80);
    // Index 78 is the last cell but one. The remaining empty cells are valid, so only this code
    // can cause the exception.
    cells[78] = "04"; // marketWarningCode
    EXPECT_THROW(fromRow<Detail>(cells, ""), DecodingError);
}

TEST(CurrentPriceRow, SymbolsAreTheFieldNames) {
    std::vector<std::string> symbols = Detail::symbols();
    ASSERT_EQ(symbols.size(), 80u);
    EXPECT_EQ(symbols.front(), "itemStateCode");
    // The symbols are compared letter for letter, including the lower-case "l" inside this name.
    EXPECT_EQ(symbols[67], "totalOutstandingloanRate");
    EXPECT_EQ(symbols.back(), "shortOverheated");
    EXPECT_TRUE(Detail::localizedSymbols().empty());
}

TEST(CurrentPriceRequest, HeaderMapHoldsExactlyTheFourBrokerEntries) {
    // The transaction id and the other entries are the same for the mock and the real host.
    for (bool isMock : {false, true}) {
        Domestic::StockCurrentPriceRequest request(
            VexoCredential::make(isMock, "5012345601", "key", "secret"), "token", "005930");
        HeaderMap expected{{"authorization", "Bearer token"}, {"appkey", "key"}, {"appsecret", "secret"},
                           {"tr_id", "FHKST01010100"}};
        // Equality of the whole map also rules out extra entries.
        EXPECT_EQ(request.header(), expected);
        // No answer is stored before the request has been sent.
        EXPECT_FALSE(request.result);
    }
}

class CurrentPriceQuery : public QuotationServers {};

TEST_F(CurrentPriceQuery, SendsTheProductOnEitherHost) {
    for (bool isMock : {false, true}) {
        // Each host has its own server, so the answer has to be scripted on the one this account
        // will call.
        server(isMock).answer(std::string(pricePath), jsonAnswer(answerWith(currentPriceDetail()).dump()));
        CurrentPriceResult result = account(isMock)->getCurrentPrice("005930");
        ASSERT_TRUE(result.output);
        EXPECT_EQ(result.output->shortProductCode, "005930");

        RecordedRequest request = onlyRequest(server(isMock));
        EXPECT_EQ(request.path, pricePath);
        expectBrokerHeaders(request, "FHKST01010100");
        // The holiday query sends this header with "P"; the price query must leave it out.
        EXPECT_FALSE(request.header("custtype"));
        EXPECT_FALSE(request.header("tr_cont"));
        EXPECT_EQ(request.query, (NameValues{{"FID_COND_MRKT_DIV_CODE", "J"}, {"FID_INPUT_ISCD", "005930"}}));
    }
}

TEST_F(CurrentPriceQuery, ReturnsTheBrokersRefusalAsAnAnswer) {
    real.answer(std::string(pricePath),
                jsonAnswer(R"({"rt_cd":"1","msg_cd":"EGW00123","msg1":"기간이 만료된 token 입니다."})"));
    // A refusal in the body is returned, not thrown; the caller sees result code "1" and no
    // output.
    CurrentPriceResult result = account(false)->getCurrentPrice("005930");
    EXPECT_EQ(result.answer.resultCode, "1");
    EXPECT_FALSE(result.output);
}

TEST_F(CurrentPriceQuery, UndecodableAnswerFailsAndIsLogged) {
    json answer = answerWith(currentPriceDetail());
    // Spoils a single code, which is enough to make the whole answer undecodable.
    answer["output"]["mrkt_warn_cls_code"] = "04";
    real.answer(std::string(pricePath), jsonAnswer(answer.dump()));
    std::filesystem::create_directory("log");
    EXPECT_THROW(account(false)->getCurrentPrice("005930"), DecodingError);
    // Becomes true once a matching log is found. Only the end of the file name is compared, which
    // is the last segment of the request path with ".json" added; whatever stands before it is
    // ignored.
    bool logged = false;
    if (std::filesystem::is_directory("log"))
        for (const auto& entry : std::filesystem::directory_iterator("log"))
            logged = logged || entry.path().filename().string().ends_with("_inquire-price.json");
    EXPECT_TRUE(logged);
}

TEST_F(CurrentPriceQuery, NeedsALogin) {
    expectRefusedWithoutLogin([](VexoAccount& account) { account.getCurrentPrice("005930"); });
}

} // namespace
