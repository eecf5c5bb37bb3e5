/*
 * Feeds complete answer texts to the decoder for periodic reports and checks how a fault is
 * reported and how the optional list behaves. Bad answers sit in one table and run through a
 * single parameterized test, which compares the path of the failing field with the expected one.
 * The remaining tests cover answers that must decode: the four market letters, a status without a
 * list, and an empty list. These also encode the result again, so that reading and writing stay in
 * agreement.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_reports.hpp"

// Whole answers: one fault anywhere fails all of it, and the list's absence is kept apart from
// its emptiness.

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// A valid row to surround a faulty one. The digits are fillers, but corp_cls has to be one of the
// accepted letters, or this row itself would fail and the reported index would be 0 instead of 1.
constexpr std::string_view dividendRow = R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3",
    "se":"4","stock_knd":"5","thstrm":"6","frmtrm":"7","lwfr":"8"})json";

// One table entry. The plain function pointer lets entries for different result types share an
// array, because each instantiation of decodingFailurePath has the same signature.
struct BadAnswer {
    std::string_view name;
    std::string (*read)(std::string_view answer);
    // Owns its text, since many entries are assembled at run time; the two views beside it point
    // at string literals.
    std::string answer;
    std::string_view failingPath;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadAnswer. Without it a failure would show the parameter as raw bytes.
void PrintTo(const BadAnswer& c, std::ostream* out) { *out << c.name; }

// Puts the given row between two valid ones, so its faults are reported under list[1]. That shows
// the index is counted and that one bad row spoils its valid neighbours.
std::string withDividendRows(std::string_view middle) {
    return answerWithRows(std::string(dividendRow) + "," + std::string(middle) + "," + std::string(dividendRow));
}

// Paths name the key as it appears in the JSON, with a zero-based index for rows: a missing thstrm
// in the middle row gives list[1].thstrm. That entry also lacks stock_knd, which is optional and
// so is passed over. Because decoding stops at the first failure, some rows are cut short after
// the faulty field; a new entry needs valid values for the required fields before it. Numbers and
// booleans are rejected where text is expected, not converted: 4.25 fails at intrt. Faults outside
// a row give a shorter path, such as list, list[0] or status.
const BadAnswer badAnswers[] = {
    {"OneRowOfManyWithoutThisTerm", &decodingFailurePath<DividendResult>,
     withDividendRows(R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","se":"4","frmtrm":"7",
         "lwfr":"8"})json"),
     "list[1].thstrm"},
    {"SecondPayRowWithoutRemark", &decodingFailurePath<UnregisteredExecutivePayResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","se":"4","nmpr":"5",
         "fyer_salary_totamt":"6","jan_salary_am":"7","rm":"8"},
        {"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","se":"4","nmpr":"5",
         "fyer_salary_totamt":"6","jan_salary_am":"7"})json"),
     "list[1].rm"},
    {"AuditContractRowWithoutRealExecutionTime", &decodingFailurePath<AuditServiceContractResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","bsns_year":"4",
         "adtor":"5","cn":"6","mendng":"7","tot_reqre_time":"8","adt_cntrct_dtls_mendng":"9",
         "adt_cntrct_dtls_time":"10","real_exc_dtls_mendng":"11"})json"),
     "list[0].real_exc_dtls_time"},
    {"EmployeeRowWithoutAverageTenure", &decodingFailurePath<EmployeeResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"E","corp_code":"2","corp_name":"3","fo_bbm":"4","sexdstn":"5",
         "reform_bfe_emp_co_rgllbr":"6","reform_bfe_emp_co_cnttk":"7","reform_bfe_emp_co_etc":"8","rgllbr_co":"9",
         "rgllbr_abacpt_labrr_co":"10","cnttk_co":"11","cnttk_abacpt_labrr_co":"12","sm":"13",
         "fyer_salary_totamt":"15","jan_salary_am":"16","rm":"17"})json"),
     "list[0].avrg_cnwk_sdytrn"},
    {"OutsideDirectorRowWithoutInterimResignation", &decodingFailurePath<OutsideDirectorResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"E","corp_code":"2","corp_name":"3","drctr_co":"4",
         "otcmp_drctr_co":"5","apnt":"6","rlsofc":"7"})json"),
     "list[0].mdstrm_resig"},
    {"ChangeRowWithoutCause", &decodingFailurePath<LargestShareholderChangeResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","change_on":"4",
         "mxmm_shrholdr_nm":"5","posesn_stock_co":"6","qota_rt":"7","rm":"9"})json"),
     "list[0].change_cause"},
    {"InvestmentRowWithNullValue", &decodingFailurePath<OtherCompanyInvestmentResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","inv_prm":null})json"),
     "list[0].inv_prm"},
    {"MarketClassOutsideTheFour", &decodingFailurePath<DividendResult>,
     withDividendRows(R"json({"rcept_no":"1","corp_cls":"X","corp_code":"2","corp_name":"3","se":"4","thstrm":"6",
         "frmtrm":"7","lwfr":"8"})json"),
     "list[1].corp_cls"},
    {"MarketClassEmpty", &decodingFailurePath<RecapitalizationResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"","corp_code":"2","corp_name":"3","isu_dcrs_de":"4",
         "isu_dcrs_stle":"5","isu_dcrs_stock_knd":"6","isu_dcrs_qy":"7","isu_dcrs_mstvdv_fval_amount":"8",
         "isu_dcrs_mstvdv_amount":"9"})json"),
     "list[0].corp_cls"},
    {"MarketClassInLowerCase", &decodingFailurePath<OutsideDirectorResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"k","corp_code":"2","corp_name":"3","drctr_co":"4",
         "otcmp_drctr_co":"5","apnt":"6","rlsofc":"7","mdstrm_resig":"8"})json"),
     "list[0].corp_cls"},
    // Decoding stops at the first failing field in the row's own order.
    {"MarketClassMissingBeforeSum", &decodingFailurePath<CorporateBondOutstandingBalanceResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_code":"2","corp_name":"3"})json"), "list[0].corp_cls"},
    {"InterestRateAsNumber", &decodingFailurePath<DebitSecurityIssuesResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","isu_cmpny":"4",
         "scrits_knd_nm":"5","isu_mth_nm":"6","isu_de":"7","facvalu_totamt":"8","intrt":4.25,
         "evl_grad_instt":"10","mtd":"11","repy_at":"12","mngt_cmpny":"13"})json"),
     "list[0].intrt"},
    {"PaymentAsNumber", &decodingFailurePath<AuditServiceContractResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","bsns_year":"4",
         "adtor":"5","cn":"6","mendng":320000000})json"),
     "list[0].mendng"},
    {"ShareholderCountAsNumber", &decodingFailurePath<SmallShareholderResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","se":"4","shrholdr_co":45678})json"),
     "list[0].shrholdr_co"},
    {"FullTimeAsBoolean", &decodingFailurePath<ExecutiveResult>,
     answerWithRows(R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","nm":"4","sexdstn":"5",
         "birth_ym":"6","ofcps":"7","rgist_exctv_at":"8","fte_at":true,"chrg_job":"10","main_career":"11",
         "mxmm_shrholdr_relate":"12","hffc_pd":"13","tenure_end_on":"14"})json"),
     "list[0].fte_at"},
    {"ListAsObject", &decodingFailurePath<DividendResult>,
     R"json({"status":"000","message":"정상","list":{}})json", "list"},
    {"RowAsText", &decodingFailurePath<DividendResult>, answerWithRows(R"json("row")json"), "list[0]"},
    {"WithoutStatus", &decodingFailurePath<DividendResult>, R"json({"message":"정상","list":[]})json", "status"},
    {"NullMessage", &decodingFailurePath<DividendResult>, R"json({"status":"000","message":null})json", "message"},
};

class PeriodicBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(PeriodicBadAnswer, FailsAsAWhole) {
    const auto& c = GetParam();
    EXPECT_EQ(c.read(c.answer), c.failingPath);
}

// The entry's name becomes the test name, so it must be unique and made of letters, digits or
// underscores. The explicit std::string is needed because a string_view does not convert
// implicitly.
INSTANTIATE_TEST_SUITE_P(Answers, PeriodicBadAnswer, ::testing::ValuesIn(badAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both directions: for example, K is read as MarketType::kosdaq and written back as K. The
// letter is attached to the failure messages, as the loop variable would otherwise not be visible.
TEST(PeriodicAnswer, EveryMarketClassDecodes) {
    const std::pair<std::string_view, MarketType> classes[] = {
        {"Y", MarketType::stock}, {"K", MarketType::kosdaq}, {"N", MarketType::konex}, {"E", MarketType::etc}};
    for (const auto& [code, type] : classes) {
        const std::string answer = answerWithRows(
            R"json({"rcept_no":"1","corp_cls":")json" + std::string(code) +
            R"json(","corp_code":"2","corp_name":"3","drctr_co":"4","otcmp_drctr_co":"5","apnt":"6","rlsofc":"7",
                "mdstrm_resig":"8"})json");
        const auto result = decodeText<OutsideDirectorResult>(answer);
        ASSERT_TRUE(result.list) << code;
        EXPECT_EQ(result.list->at(0).head.marketType, type) << code;
        // The market type lives in the nested head, yet its key is looked up at the top level of
        // the encoded row: head's fields are written flat beside the others.
        EXPECT_EQ(encodeJson(result.list->at(0))["corp_cls"], code);
    }
}

TEST(PeriodicAnswer, StatusAloneOrNullListHasNoList) {
    // Any status text decodes: judging it is the caller's business. Written back, there is no list.
    const std::pair<std::string_view, std::string_view> answers[] = {
        {R"json({"status":"013","message":"조회된 데이타가 없습니다."})json",
         R"json({"status":"013","message":"조회된 데이타가 없습니다."})json"},
        {R"json({"status":"020","message":"요청 제한을 초과하였습니다.","list":null})json",
         R"json({"status":"020","message":"요청 제한을 초과하였습니다."})json"},
    };
    for (const auto& [answer, written] : answers) {
        const auto result = decodeText<SmallShareholderResult>(answer);
        EXPECT_FALSE(result.list) << answer;
        // Comparing parsed JSON makes spacing and key order irrelevant. A null list and a missing
        // one end up the same, so the second answer loses its list key when written.
        EXPECT_EQ(encodeJson(result), nlohmann::json::parse(written));
    }
}

TEST(PeriodicAnswer, EmptyListStaysEmpty) {
    const auto result = decodeText<ExecutiveResult>(R"json({"status":"000","message":"정상","list":[]})json");
    // The optional must hold a value here even though the vector has no elements. Testing only for
    // emptiness would let an answer with no list look the same as one with no rows.
    ASSERT_TRUE(result.list);
    EXPECT_TRUE(result.list->empty());
    EXPECT_EQ(encodeJson(result), nlohmann::json::parse(R"json({"status":"000","message":"정상","list":[]})json"));
}

} // namespace
} // namespace vexo::testing
