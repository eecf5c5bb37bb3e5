/*
 * Gives the securities tests their material: a sample row for each of the ten record types,
 * builders that wrap rows into groups and groups into an answer, and the way back through the
 * decoder. A test picks rows, passes them through group and answer, and then decodes either with
 * decodedText for a known result type or through a Kind looked up by name. The second way brings
 * all six result types to one common list of titles and payloads.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vexome/common/query.hpp"
#include "vexome/disclosure/securities.hpp"

namespace vexo::testing::securities {

using nlohmann::json;
using DomesticDart::SecuritiesReportItem;
using Case = SecuritiesReportItem::Case;

// One row of each record, every value different from every other, with blanks, commas and
// dashes where the service sends them.
inline json general1Row() {
    // Parsed anew on each call, as are the rows below, so a test may change its copy without
    // touching another's.
    return json::parse(R"({"rcept_no":"20240110000101","corp_cls":"Y","corp_code":"00126380","corp_name":"삼성전자",
        "stn":"흡수합병","bddd":"2024년 01월 05일","ctrd":"2024-01-08","gmtsck_shddstd":"2024-01-20",
        "ap_gmtsck":"2024-03-15","aprskh_pd_bgd":"2024-03-15","aprskh_pd_edd":"2024-04-04",
        "aprskh_prc":"52,300","mgdt_etc":"2024-05-01","rt_vl":"1 : 0.4521","exevl_int":"삼일회계법인",
        "grtmn_etc":"-","rpt_rcpn":"20240105000099"})");
}

inline json general2Row() {
    // Shares sbd, pymd, sband, asand and asstd with general3Row, but lacks that row's tm, which is
    // how a debt answer would tell them apart.
    return json::parse(R"({"rcept_no":"20240210000202","corp_cls":"K","corp_code":"00164779","corp_name":"에코프로",
        "sbd":"2024년 02월 20일 ~ 2024년 02월 21일","pymd":"2024-02-23","sband":"2024-02-16","asand":"2024-02-22",
        "asstd":"2024-01-31","exstk":"보통주","exprc":"12,500","expd":"2025-02-23 ~ 2026-02-22",
        "rpt_rcpn":"20240201000188"})");
}

inline json general3Row() {
    // The longest row, 29 keys: the four head keys and 25 of its own. Its sales method is under
    // slmth, where stockKindRow has slmthn.
    return json::parse(R"({"rcept_no":"20240310000303","corp_cls":"N","corp_code":"00258801","corp_name":"현대차",
        "tm":"제 341-1회","bdnmn":"무보증사채","slmth":"공모","fta":"300,000,000,000","slta":"290,000,000,000",
        "isprc":"10,000","intr":"3.845","isrr":"3.901","rpd":"2027-03-12","print_pymint":"국민은행 본점",
        "mngt_cmp":"한국증권금융","cdrt_int":"한국신용평가, NICE신용평가","sbd":"2024-03-05","pymd":"2024-03-12",
        "sband":"2024-03-04","asand":"2024-03-06","asstd":"2024-03-07","dpcrn":"KRW","dpcr_amt":"280,000",
        "usarn":"국내","usntn":"대한민국","wnexpl_at":"해당없음","udtintnm":"KB증권","grt_int":"서울보증",
        "grt_amt":"1,000"})");
}

inline json stockKindRow() {
    // The figures agree with each other: 1,200,000 shares at 45,650 make 54,780,000,000.
    return json::parse(R"({"rcept_no":"20240410000404","corp_cls":"E","corp_code":"00401731","corp_name":"카카오",
        "stksen":"기명식보통주","stkcnt":"1,200,000","fv":"500","slprc":"45,650","slta":"54,780,000,000",
        "slmthn":"일반공모"})");
}

inline json suretyRow() {
    return json::parse(R"({"rcept_no":"20240510000505","corp_cls":"Y","corp_code":"00356361","corp_name":"LG화학",
        "actsen":"대표","actnmn":"미래에셋증권","stksen":"우선주","udtcnt":"300,000","udtamt":"13,695,000,000",
        "udtprc":"0.8%","udtmth":"잔액인수"})");
}

inline json purposeRow() {
    return json::parse(R"({"rcept_no":"20240610000606","corp_cls":"K","corp_code":"00877059","corp_name":"셀트리온",
        "se":"시설자금","amt":"25,000,000,000"})");
}

inline json salesPersonRow() {
    // The holdings add up as well: 5,000,000 less 1,500,000 sold leaves 3,500,000.
    return json::parse(R"({"rcept_no":"20240710000707","corp_cls":"N","corp_code":"00688996","corp_name":"네이버",
        "hdr":"홍 길동","rl_cmp":"최대주주","bfsl_hdstk":"5,000,000","slstk":"1,500,000","atsl_hdstk":"3,500,000"})");
}

inline json claimRow() {
    return json::parse(R"({"rcept_no":"20240810000808","corp_cls":"E","corp_code":"00547583","corp_name":"한화",
        "grtrs":"공모가격 대비 90% 미만 하락","exavivr":"일반청약자","grtcnt":"250,000","expd":"상장일부터 6개월",
        "exprc":"18,900"})");
}

inline json stockRow() {
    // The dash stands for a price not given; it is a text like any other, not a null.
    return json::parse(R"({"rcept_no":"20240910000909","corp_cls":"Y","corp_code":"00631518","corp_name":"SK",
        "kndn":"기명식 보통주","cnt":"7,350,000","fv":"200","slprc":"-","slta":"146,999,000,000"})");
}

inline json ourCompanyRow() {
    return json::parse(R"({"rcept_no":"20241010001010","corp_cls":"K","corp_code":"00120030","corp_name":"포스코",
        "cmpnm":"(주)합병대상","sen":"소멸회사","tast":"1,234,567,890","cpt":"50,000,000","isstk_knd":"보통주, 우선주",
        "isstk_cnt":"100,000"})");
}

// The list may be any JSON value, so tests can also build groups whose list is null, an object or
// a plain text.
inline json group(const std::string& title, json list) { return {{"title", title}, {"list", std::move(list)}}; }

// Taking a vector keeps group a JSON array whatever it holds; an empty vector gives [] and not
// null.
inline json answer(std::vector<json> groups) {
    return {{"status", "000"}, {"message", "정상"}, {"group", std::move(groups)}};
}

// An answer decoded from its text, as the frame decodes it.
template <class Result>
Result decodedText(const json& answer) {
    // Has to be a named string: the view passed on the next line points into it.
    const std::string text = answer.dump();
    return decodeJson<Result>(std::string_view(text));
}

// The title and payload of each group, whatever the kind's result.
using Groups = std::vector<std::pair<std::string, SecuritiesReportItem>>;

// Copies each payload out of its own result type, so that all six instantiations share one
// signature and fit the pointer in Kind. Errors from the decoder pass through untouched.
template <class Result>
Groups groupsOf(const json& answer) {
    Groups groups;
    // The loop keeps the temporary result alive because group is a data member of it; a function
    // returning a reference would not have that effect before C++23.
    for (auto& group : decodedText<Result>(answer).group) groups.emplace_back(group.title, group.list);
    return groups;
}

// The six kinds of statement, each deciding an answer's groups by its own title table.
struct Kind {
    std::string name;
    Groups (*decode)(const json& answer);
};

// These names are what the failure tables use to choose a decoder, so renaming one means changing
// those tables too.
inline std::vector<Kind> kinds() {
    using namespace DomesticDart;
    return {{"exchange", &groupsOf<StockExchangeTransferResult>}, {"merger", &groupsOf<MergerResult>},
            {"division", &groupsOf<DivisionResult>},              {"entrusted", &groupsOf<EntrustedSecurityResult>},
            {"debt", &groupsOf<DebtSecurityResult>},              {"equity", &groupsOf<EquitySecurityResult>}};
}

// Returns a copy, as the vector searched is gone once the function ends.
inline Kind kindNamed(const std::string& name) {
    for (auto& kind : kinds())
        if (kind.name == name) return kind;
    // Thrown rather than returning a Kind with a null decode pointer, so an unknown name stops the
    // test at once.
    throw std::invalid_argument(name);
}

} // namespace vexo::testing::securities
