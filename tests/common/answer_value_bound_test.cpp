/*
 * Checks the limit on JSON values in an answer, first on the counting function alone and then
 * through the requests of several services. Each service row pairs a function that builds a body
 * with one that scripts it into a fake, sends the real request and turns the result or error into
 * a single string. Bodies padded to exactly the bound or to one value more pin down where refusal
 * begins.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "harness/fake_broker.hpp"
#include "harness/fake_disclosure.hpp"
#include "harness/fake_portals.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/json_value_count.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/corporation_codes.hpp"
#include "vexome/disclosure/filings.hpp"
#include "vexome/market/index_requests.hpp"
#include "vexome/market/shop_client.hpp"
#include "vexome/quotations/minute_price.hpp"
#include "vexome/quotations/period_price.hpp"

// A JSON answer is refused before it is parsed when it holds more values than the frame's bound:
// parsed, each value costs up to some hundred bytes, so a small answer of "{}," rows could cost
// gigabytes.

namespace vexo::testing {
namespace {

using nlohmann::json;

// A container counts as one value plus its elements, and object keys are not counted: [[],{}]
// gives 1 + 1 + 1 = 3. This recursive count over the parsed tree is the reference for the counter
// that works on text.
std::size_t valuesOf(const json& value) {
    std::size_t count = 1;
    if (value.is_structured())
        for (const auto& element : value) count += valuesOf(element);
    return count;
}

// ---------------------------------------------------------------------------------------------
// The count itself.

struct CountCase {
    const char* name;
    std::string text;
    std::size_t values; // exact for valid JSON; for other text the count a parser cannot pass
};

class JsonValueCount : public ::testing::TestWithParam<CountCase> {};

// Not more than n, yet more than n - 1, means exactly n. A case must therefore have at least one
// value, because 0 - 1 would wrap round to the largest size.
TEST_P(JsonValueCount, IsTheNumberOfValues) {
    const CountCase& c = GetParam();
    EXPECT_FALSE(holdsMoreJsonValuesThan(c.text, c.values));
    EXPECT_TRUE(holdsMoreJsonValuesThan(c.text, c.values - 1));
    // Text that is not valid JSON has no parsed tree to compare with, so those rows rest on the
    // two checks above.
    if (json::accept(c.text)) {
        EXPECT_EQ(valuesOf(json::parse(c.text)), c.values) << "the table itself";
    }
}

// The string rows check that separators count only outside strings. After three backslashes the
// quote is escaped, so the comma behind it is still text and the list holds 3 values; after four
// the quote closes the string and the two zeros count, giving 4. In the unterminated row
// everything after the quote is string text, which leaves the list and one string.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonValueCount,
    ::testing::Values(CountCase{"scalar", "7", 1}, CountCase{"emptyListAndObject", "[[],{}]", 3},
                      CountCase{"blanksBeforeTheClosing", "[ \r\n\t]", 1},
                      CountCase{"objectMembers", R"({"a":[1,2],"b":{"c":null}})", 6},
                      CountCase{"separatorsInsideStrings", R"(["a,[{", "}],"])", 3},
                      CountCase{"escapedQuote", R"(["\",[", 0])", 3},
                      CountCase{"evenBackslashesEndTheString", R"(["\\\\", 0, 0])", 4},
                      CountCase{"oddBackslashesEscapeTheQuote", R"(["\\\",", 0])", 3},
                      CountCase{"emptyObjectRows", "[{},{},{}]", 4},
                      CountCase{"unterminatedString", R"(["abc,[,{)", 2},
                      CountCase{"commaAfterOpening", "[,0]", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Every service's JSON answers, through the frame against the loopback fakes.

constexpr std::size_t bound = frame::maxAnswerJsonValues;
// The number is written out and the text is compared whole, so a change to
// frame::maxAnswerJsonValues needs a change here too.
const std::string refused = R"(transportError(63, "The answer holds more than 1000000 JSON values."))";

// The answer (a JSON object) with a member of zeros added that the records ignore, holding
// `values` in all.
std::string paddedTo(const std::string& answer, std::size_t values) {
    // The last 1 is the pad list itself. For the refusal answer, which holds 3 values, a target of
    // 1000000 gives 1000000 - 3 - 1 = 999996 zeros. The answer must hold fewer values than the
    // target, or the unsigned subtraction wraps.
    const std::size_t zeros = values - valuesOf(json::parse(answer)) - 1;
    // The last brace is taken as the end of the outer object, and the pad is joined with a comma,
    // so the answer must be an object with at least one member.
    std::string text = answer.substr(0, answer.rfind('}')) + R"(,"pad":[)";
    for (std::size_t i = 0; i < zeros; ++i) text += i ? ",0" : "0";
    return text + "]}";
}

const std::string brokerAnswer =
    R"({"rt_cd":"0","msg_cd":"MCA00000","msg1":"ok","output2":[{"stck_bsop_date":"20240105","stck_cntg_hour":"153000",)"
    R"("acml_tr_pbmn":"1","stck_prpr":"71500","stck_oprc":"71500","stck_hgpr":"71500","stck_lwpr":"71500","cntg_vol":"9"}]})";

// The envelope adds 5 values to the rows: the object, three strings and the list. With `bound`
// rows the answer holds 1000005 values and is refused; with 1000 it holds 1005.
std::string emptyObjectRows(const std::string& key, std::size_t rows) {
    std::string text = R"({"rt_cd":"0","msg_cd":"MCA00000","msg1":"ok",")" + key + R"(":[)";
    for (std::size_t i = 0; i < rows; ++i) text += i ? ",{}" : "{}";
    return text + "]}";
}

// Codes count up from 100000, so the rows are distinct: a page of 9999 ends at 109998. The same
// row count goes into the answer's total.
std::string productPage(std::size_t rows) {
    std::string items = "[";
    for (std::size_t i = 0; i < rows; ++i) {
        if (i) items += ',';
        const std::string code = std::to_string(100000 + i);
        items += FakePortals::item(code, "KR7" + code + "003", "상품" + code);
    }
    return FakePortals::productAnswer(static_cast<long>(rows), 1, items + "]");
}

const std::string refusalAnswer = R"({"status":"020","message":"limit"})";

const std::string noticeAnswer =
    R"({"status":"000","message":"정상","page_no":1,"page_count":10,"total_count":1,"total_page":1,"list":[)"
    R"({"corp_cls":"Y","corp_name":"삼성전자","corp_code":"00126380","stock_code":"005930","report_nm":"r",)"
    R"("rcept_no":"1","flr_nm":"f","rcept_dt":"20240312","rm":""}]})";

// A fresh working directory with every service faked in it.
struct Services {
    // Members are built in this order and destroyed in reverse, so the directory is there before
    // the fakes start and outlasts them.
    TemporaryWorkingDirectory directory;
    FakeBroker broker;
    FakePortals portals;
    FakeDisclosure dart;
};

// What the request says of its decoded answer, or the error's text.
template <class Send>
std::string outcomeOf(Send&& send) {
    // Success and failure both become text, so one column of the table can expect either.
    try {
        return send();
    } catch (const std::exception& error) {
        return errorText(error);
    }
}

// The answer has to be scripted before the request is sent. Counting the decoded rows shows that
// the padded answer was really parsed and not merely let through.
std::string askMinutePage(Services& services, const std::string& body) {
    services.broker.server().answer("/uapi/domestic-stock/v1/quotations/inquire-time-itemchartprice",
                                    ScriptedAnswer{200, body});
    return outcomeOf([] {
        const Domestic::StockTodayMinutePriceRequest request(FakeBroker::credential(true), "token", "005930", "153000",
                                                             false);
        return std::to_string(send(request).output2->size()) + " candles";
    });
}

// An empty row decodes for this request, so a thousand of them are reported as "1000 candles".
std::string askPeriodCandles(Services& services, const std::string& body) {
    services.broker.server().answer("/uapi/domestic-stock/v1/quotations/inquire-daily-itemchartprice",
                                    ScriptedAnswer{200, body});
    return outcomeOf([] {
        const Domestic::StockPeriodPriceRequest request(FakeBroker::credential(true), "token", "005930", "20240101",
                                                        "20240105", PeriodDivision::daily, PriceType::adjusted);
        return std::to_string(send(request).output2->size()) + " candles";
    });
}

// The body is scripted for page 1, which is the page the request asks for.
std::string askProductPage(Services& services, const std::string& body) {
    services.portals.productPage("", 1, ScriptedAnswer{200, body});
    return outcomeOf([] {
        DomesticShop::ProductRequest request;
        request.openApiKey = "k";
        request.pageNo = 1;
        return std::to_string(send(request).response.body.items->item.size()) + " products";
    });
}

std::string askIndexList(Services& services, const std::string& body) {
    services.portals.krx(std::string(FakePortals::allIndicesBld), ScriptedAnswer{200, body});
    return outcomeOf([] { return std::to_string(send(DomesticExtra::AllIndicesRequest{}).block.size()) + " indices"; });
}

std::string askNoticeList(Services& services, const std::string& body) {
    services.dart.json("/api/list.json", body);
    return outcomeOf([] {
        const Date day = Date(std::chrono::sys_days(std::chrono::year{2024} / 3 / 12));
        const DomesticDart::NoticeListRequest request("k", "00126380", day, day, 1, 10);
        return std::to_string(send(request).list->size()) + " notices";
    });
}

// The code list comes as an archive; only a refusal comes as JSON, and it is bounded the same.
std::string askCorporationCodes(Services& services, const std::string& body) {
    services.dart.json("/api/corpCode.xml", body);
    // A refusal within the bound is a decoded result, not an error, so its status comes back as
    // "status 020". One value over the bound, the same call ends in the transport error.
    return outcomeOf([] {
        return "status " + send(DomesticDart::CorporationCodesRequest(std::string(FakeDisclosure::openApiKey))).status;
    });
}

struct ServiceCase {
    const char* name;
    // A function rather than a string, so each body of up to several megabytes is built only when
    // its own test runs. Lambdas given here must capture nothing, or they would not convert to a
    // plain function pointer.
    std::string (*body)();
    // Scripts the body as its service's answer and sends that service's request.
    std::string (*ask)(Services&, const std::string& body);
    std::string outcome;
};

// Each row gets its own services, so an answer scripted for one row cannot reach another.
class AnswerValueBound : public ::testing::TestWithParam<ServiceCase> {
protected:
    Services services;
};

TEST_P(AnswerValueBound, RefusesAnswersOverItBeforeParsing) {
    const ServiceCase& c = GetParam();
    EXPECT_EQ(c.ask(services, c.body()), c.outcome);
}

// Rows at the bound and one over it differ by a single zero in the padding: 1000000 values are
// decoded and 1000001 are refused. The full product page is there to show that a large but
// ordinary answer still passes.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerValueBound,
    ::testing::Values(
        ServiceCase{"minutePageAtTheBound", [] { return paddedTo(brokerAnswer, bound); }, askMinutePage, "1 candles"},
        ServiceCase{"minutePageOneOver", [] { return paddedTo(brokerAnswer, bound + 1); }, askMinutePage,
                    refused},
        // 3 MB that would have been parsed into a million objects before the first row failed.
        ServiceCase{"minuteRowsOfEmptyObjects", [] { return emptyObjectRows("output2", bound); }, askMinutePage,
                    refused},
        // The same rows as period candles would also have become a million lenient records.
        ServiceCase{"periodRowsOfEmptyObjects", [] { return emptyObjectRows("output2", bound); }, askPeriodCandles,
                    refused},
        ServiceCase{"periodRowsUnderTheBound", [] { return emptyObjectRows("output2", 1000); }, askPeriodCandles,
                    "1000 candles"},
        ServiceCase{"productListOfAFullPage", [] { return productPage(9999); }, askProductPage, "9999 products"},
        ServiceCase{"productListOneOver", [] { return paddedTo(productPage(1), bound + 1); }, askProductPage,
                    refused},
        ServiceCase{"exchangePortalOneOver",
                    [] { return paddedTo(FakePortals::allIndicesAnswer(), bound + 1); }, askIndexList,
                    refused},
        ServiceCase{"disclosureOneOver", [] { return paddedTo(noticeAnswer, bound + 1); }, askNoticeList,
                    refused},
        ServiceCase{"corporationCodeRefusalAtTheBound", [] { return paddedTo(refusalAnswer, bound); },
                    askCorporationCodes, "status 020"},
        ServiceCase{"corporationCodeRefusalOneOver", [] { return paddedTo(refusalAnswer, bound + 1); },
                    askCorporationCodes, refused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vexo::testing
