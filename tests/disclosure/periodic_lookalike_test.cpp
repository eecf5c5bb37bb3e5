/*
 * Feeds near-miss rows to the periodic-report decoders and compares a one-line text verdict with
 * the expected one. Each table entry pairs row text with a pointer to outcome instantiated for one
 * result type, so a single parameterised test can run them all. outcome wraps the rows in an
 * answer, decodes, encodes and decodes again, then returns either the failing key path or the keys
 * written back. The expected texts thereby pin down which keys are required, which may be absent
 * or null, and which are ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "disclosure/periodic_fixture.hpp"
#include "vexome/disclosure/periodic_reports.hpp"

// Rows that look like another API's row, or lack what only some rows may lack: each row reads
// exactly the keys of its own field list.

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// "fails at <key path>", or "decoded:" and the keys its first row is written back with, after
// checking that those keys decode into the same row again.
template <class Result>
std::string outcome(std::string_view rows) {
    // Both decodes sit inside the try, so a row that reads well but whose written form is rejected
    // also ends as a failure path, which cannot match an expected "decoded:" text. Exceptions of
    // other kinds pass through and fail the test.
    try {
        const auto result = decodeText<Result>(answerWithRows(rows));
        // Only the first row is examined, so an entry must supply at least one: at(0) throws
        // out_of_range on an empty list, and the handler below does not turn that into a verdict.
        // The reference points into result, which has to outlive the comparison.
        const auto& row = result.list->at(0);
        const auto written = encodeJson(row);
        // dump gives a single object without brackets, which is what answerWithRows expects to
        // place between its own.
        const auto again = decodeText<Result>(answerWithRows(written.dump()));
        // Has to come before the keys are listed, since that list carries no values: a field
        // altered between writing and reading would otherwise go unnoticed.
        if (!(again.list->at(0) == row)) return "decoded, but read back differently";
        std::string keys = "decoded:";
        // The keys come out sorted, not in the order they were sent, so expected lists must be
        // alphabetical. The order is by character: de180_excess_yy1_below precedes
        // de30_excess_de90_below because 1 sorts before 3. Each key brings its own leading space,
        // giving "decoded: adtor bsns_year" and so on.
        for (const auto& item : written.items()) keys += " " + item.key();
        return keys;
    } catch (const DecodingError& error) {
        // The path starts at the root of the answer, not at the row, so a first row lacking sm
        // yields "fails at list[0].sm".
        return "fails at " + error.path();
    }
}

// One case of the table. The views do not own their text; they point at string literals, which
// live for the whole run, and text built at run time would need an owner elsewhere.
struct LookAlike {
    // Ends up as the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    std::string_view name;
    // The result type is a template argument of outcome and not part of this signature, which lets
    // entries for different result types share one array.
    std::string (*read)(std::string_view rows);
    std::string_view rows;
    std::string_view expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as LookAlike. Without it, a failing case would be described by the raw bytes of the
// struct instead of its name.
void PrintTo(const LookAlike& c, std::ostream* out) { *out << c.name; }

// Shares twelve of its fifteen keys with publicSpendRow. The three that differ are cptal_use_plan
// and the two beginning with mtrpt_; renaming one of them here can change which path the swapped
// case reports.
constexpr std::string_view privateSpendRow = R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3",
    "se_nm":"4","tm":"5","pay_de":"6","pay_amount":"7","cptal_use_plan":"8","real_cptal_use_sttus":"9",
    "mtrpt_cptal_use_plan_useprps":"10","mtrpt_cptal_use_plan_prcure_amount":"11","real_cptal_use_dtls_cn":"12",
    "real_cptal_use_dtls_amount":"13","dffrnc_occrrnc_resn":"14"})json";
// The counterparts here are on_dclrt_cptal_use_plan and the two rs_ keys. Read as a private row,
// this text lacks three keys, yet the expected verdict names only cptal_use_plan: decoding stops
// at the first key it misses.
constexpr std::string_view publicSpendRow = R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3",
    "se_nm":"4","tm":"5","pay_de":"6","pay_amount":"7","on_dclrt_cptal_use_plan":"8","real_cptal_use_sttus":"9",
    "rs_cptal_use_plan_useprps":"10","rs_cptal_use_plan_prcure_amount":"11","real_cptal_use_dtls_cn":"12",
    "real_cptal_use_dtls_amount":"13","dffrnc_occrrnc_resn":"14"})json";

// Absent and null are judged alike in the pairs below, but the verdict depends on the row type:
// without stock_knd a treasury stock row fails, while a dividend row decodes and is written back
// without the key. An optional key still needs a text value, so the number 1 in stock_knd or an
// object in emphs_matter fails. Surplus keys are dropped, as isu_lmt and remndr_lmt are for
// commercial paper. Where several keys are missing, the expected path must name the first one the
// decoder reaches.
const LookAlike lookAlikes[] = {
    {"WholePayWithPaidByCategoryKey", &outcome<DirectorAuditorAllSalaryResult>,
     R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","nmpr":"4","pymnt_totamt":"5",
         "jan_avrg_mendng_am":"6","rm":"7"})json",
     "fails at list[0].mendng_totamt"},
    {"PaidByCategoryWithWholePayKeys", &outcome<DirectorAuditorPaidSalaryResult>,
     R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","se":"4","nmpr":"5","mendng_totamt":"6",
         "jan_avrg_mendng_am":"7","rm":"8"})json",
     "fails at list[0].pymnt_totamt"},
    {"ChangeRowWithSmallShareholderKey", &outcome<LargestShareholderChangeResult>,
     R"json({"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","change_on":"4","mxmm_shrholdr_nm":"5",
         "hold_stock_co":"6","qota_rt":"7","change_cause":"8","rm":"9"})json",
     "fails at list[0].posesn_stock_co"},
    {"SmallShareholderWithChangeRowRatioKey", &outcome<SmallShareholderResult>,
     R"json({"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","se":"4","shrholdr_co":"5",
         "shrholdr_tot_co":"6","shrholdr_rate":"7","hold_stock_co":"8","stock_tot_co":"9","qota_rt":"10"})json",
     "fails at list[0].hold_stock_rate"},
    {"PublicSpendReadAsPrivate", &outcome<PrivateEquitySpendResult>, publicSpendRow,
     "fails at list[0].cptal_use_plan"},
    {"PrivateSpendReadAsPublic", &outcome<PublicEquitySpendResult>, privateSpendRow,
     "fails at list[0].on_dclrt_cptal_use_plan"},
    {"ShareTotalsWithSpendRowCategoryKey", &outcome<StockTotalStatusResult>,
     R"json({"rcept_no":"1","corp_cls":"E","corp_code":"2","corp_name":"3","se_nm":"4","isu_stock_totqy":"5",
         "now_to_isu_stock_totqy":"6","now_to_dcrs_stock_totqy":"7","redc":"8","profit_incnr":"9",
         "rdmstk_repy":"10","etc":"11","istc_totqy":"12","tesstk_co":"13","distb_stock_co":"14"})json",
     "fails at list[0].se"},
    {"TreasuryStockWithoutStockKind", &outcome<TreasuryStockGainDisposalResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","acqs_mth1":"4","acqs_mth2":"5",
         "acqs_mth3":"6","bsis_qy":"7","change_qy_acqs":"8","change_qy_dsps":"9","change_qy_incnr":"10",
         "trmend_qy":"11","rm":"12"})json",
     "fails at list[0].stock_knd"},
    {"TreasuryStockWithNullStockKind", &outcome<TreasuryStockGainDisposalResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","acqs_mth1":"4","acqs_mth2":"5",
         "acqs_mth3":"6","stock_knd":null,"bsis_qy":"7","change_qy_acqs":"8","change_qy_dsps":"9",
         "change_qy_incnr":"10","trmend_qy":"11","rm":"12"})json",
     "fails at list[0].stock_knd"},
    {"DividendWithoutStockKind", &outcome<DividendResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","se":"4","thstrm":"5","frmtrm":"6",
         "lwfr":"7"})json",
     "decoded: corp_cls corp_code corp_name frmtrm lwfr rcept_no se thstrm"},
    {"DividendWithNullStockKind", &outcome<DividendResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","se":"4","stock_knd":null,"thstrm":"5",
         "frmtrm":"6","lwfr":"7"})json",
     "decoded: corp_cls corp_code corp_name frmtrm lwfr rcept_no se thstrm"},
    {"DividendWithNumberStockKind", &outcome<DividendResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","se":"4","stock_knd":1,"thstrm":"5",
         "frmtrm":"6","lwfr":"7"})json",
     "fails at list[0].stock_knd"},
    {"AuditorOpinionWithoutItsNotes", &outcome<AuditingNameOpinionResult>,
     R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","bsns_year":"4","adtor":"5"})json",
     "decoded: adtor bsns_year corp_cls corp_code corp_name rcept_no"},
    {"AuditorOpinionWithNullNotes", &outcome<AuditingNameOpinionResult>,
     R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","bsns_year":"4","adtor":"5",
         "adt_opinion":null,"adt_reprt_spcmnt_matter":null,"emphs_matter":null,"core_adt_matter":null})json",
     "decoded: adtor bsns_year corp_cls corp_code corp_name rcept_no"},
    {"AuditorOpinionWithoutAuditor", &outcome<AuditingNameOpinionResult>,
     R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","bsns_year":"4","adt_opinion":"5"})json",
     "fails at list[0].adtor"},
    {"AuditorOpinionWithObjectNote", &outcome<AuditingNameOpinionResult>,
     R"json({"rcept_no":"1","corp_cls":"K","corp_code":"2","corp_name":"3","bsns_year":"4","adtor":"5",
         "emphs_matter":{}})json",
     "fails at list[0].emphs_matter"},
    {"LargestStockholderWithoutRelation", &outcome<LargestStockholderResult>,
     R"json({"rcept_no":"1","corp_cls":"E","corp_code":"2","corp_name":"3","nm":"4","stock_knd":"5",
         "bsis_posesn_stock_co":"6","bsis_posesn_stock_qota_rt":"7","trmend_posesn_stock_co":"8",
         "trmend_posesn_stock_qota_rt":"9","rm":"10"})json",
     "decoded: bsis_posesn_stock_co bsis_posesn_stock_qota_rt corp_cls corp_code corp_name nm rcept_no rm "
     "stock_knd trmend_posesn_stock_co trmend_posesn_stock_qota_rt"},
    {"LargestStockholderWithoutName", &outcome<LargestStockholderResult>,
     R"json({"rcept_no":"1","corp_cls":"E","corp_code":"2","corp_name":"3","relate":"4","stock_knd":"5",
         "bsis_posesn_stock_co":"6","bsis_posesn_stock_qota_rt":"7","trmend_posesn_stock_co":"8",
         "trmend_posesn_stock_qota_rt":"9","rm":"10"})json",
     "fails at list[0].nm"},
    {"ShortTermBondWithoutIssueLimit", &outcome<ShortTermBondsOutstandingBalanceResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","remndr_exprtn1":"4","remndr_exprtn2":"5",
         "de10_below":"6","de10_excess_de30_below":"7","de30_excess_de90_below":"8","de90_excess_de180_below":"9",
         "de180_excess_yy1_below":"10","sm":"11","remndr_lmt":"13"})json",
     "fails at list[0].isu_lmt"},
    {"ShortTermBondWithoutRemainingLimit", &outcome<ShortTermBondsOutstandingBalanceResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","remndr_exprtn1":"4","remndr_exprtn2":"5",
         "de10_below":"6","de10_excess_de30_below":"7","de30_excess_de90_below":"8","de90_excess_de180_below":"9",
         "de180_excess_yy1_below":"10","sm":"11","isu_lmt":"12"})json",
     "fails at list[0].remndr_lmt"},
    {"CommercialPaperIgnoresLimits", &outcome<CommercialPaperOutstandingBalanceResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","remndr_exprtn1":"4","remndr_exprtn2":"5",
         "de10_below":"6","de10_excess_de30_below":"7","de30_excess_de90_below":"8","de90_excess_de180_below":"9",
         "de180_excess_yy1_below":"10","yy1_excess_yy2_below":"11","yy2_excess_yy3_below":"12","yy3_excess":"13",
         "sm":"14","isu_lmt":"15","remndr_lmt":"16"})json",
     "decoded: corp_cls corp_code corp_name de10_below de10_excess_de30_below de180_excess_yy1_below "
     "de30_excess_de90_below de90_excess_de180_below rcept_no remndr_exprtn1 remndr_exprtn2 sm yy1_excess_yy2_below "
     "yy2_excess_yy3_below yy3_excess"},
    {"ConditionalCapitalWithoutSum", &outcome<ConditionalCapitalSecuritiesOutstandingBalanceResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","remndr_exprtn1":"4","remndr_exprtn2":"5",
         "yy1_below":"6","yy1_excess_yy2_below":"7","yy2_excess_yy3_below":"8","yy3_excess_yy4_below":"9",
         "yy4_excess_yy5_below":"10","yy5_excess_yy10_below":"11","yy10_excess_yy20_below":"12",
         "yy20_excess_yy30_below":"13","yy30_excess":"14"})json",
     "fails at list[0].sm"},
    {"CorporateBondWithConditionalCapitalBands", &outcome<CorporateBondOutstandingBalanceResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","remndr_exprtn1":"4","remndr_exprtn2":"5",
         "yy1_below":"6","yy1_excess_yy2_below":"7","yy2_excess_yy3_below":"8","yy3_excess_yy4_below":"9",
         "yy4_excess_yy5_below":"10","yy5_excess_yy10_below":"11","yy10_excess_yy20_below":"12",
         "yy20_excess_yy30_below":"13","yy30_excess":"14","sm":"15"})json",
     "fails at list[0].yy10_excess"},
    {"NewCapitalWithCorporateBondBands", &outcome<NewCapitalSecuritiesOutstandingBalanceResult>,
     R"json({"rcept_no":"1","corp_cls":"Y","corp_code":"2","corp_name":"3","remndr_exprtn1":"4","remndr_exprtn2":"5",
         "yy1_below":"6","yy1_excess_yy2_below":"7","yy2_excess_yy3_below":"8","yy3_excess_yy4_below":"9",
         "yy4_excess_yy5_below":"10","yy5_excess_yy10_below":"11","yy10_excess":"12","sm":"13"})json",
     "fails at list[0].yy1_excess_yy5_below"},
    {"NonAuditServiceWithNullRemark", &outcome<AuditorNonAuditServiceContractResult>,
     R"json({"rcept_no":"1","corp_cls":"N","corp_code":"2","corp_name":"3","bsns_year":"4","cntrct_cncls_de":"5",
         "servc_cn":"6","servc_exc_pd":"7","servc_mendng":"8","rm":null})json",
     "fails at list[0].rm"},
};

// Holds no state; it only gives TEST_P its parameter type.
class PeriodicLookAlike : public ::testing::TestWithParam<LookAlike> {};

TEST_P(PeriodicLookAlike, ReadsOnlyItsOwnKeys) {
    const auto& c = GetParam();
    // The whole verdict is compared, so a different failing key, or one extra key written back,
    // breaks the case just as a flip between success and failure does.
    EXPECT_EQ(c.read(c.rows), c.expected);
}

// The lambda replaces the default numeric suffixes, giving names such as
// Rows/PeriodicLookAlike.ReadsOnlyItsOwnKeys/ConditionalCapitalWithoutSum, so one case can be
// picked with a filter. GoogleTest wants a std::string here, hence the conversion from the view.
// Duplicate names would abort the run at registration.
INSTANTIATE_TEST_SUITE_P(Rows, PeriodicLookAlike, ::testing::ValuesIn(lookAlikes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vexo::testing
