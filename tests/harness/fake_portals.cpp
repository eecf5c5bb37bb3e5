/*
 * Plays two data portals on one local server. Requests reach route() through the server's
 * fallback, which picks an answer from two maps: product pages by their basDt and page number, and
 * exchange answers by the form field "bld". Tests change those maps through the setters, and
 * mutex_ guards them because a request can be routed while a test is still scripting. The static
 * functions build the default bodies, and the free functions at the end help tests inspect
 * requests and files.
 */
#include "harness/fake_portals.hpp"
#include "harness/service_hosts_file.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vexo::testing {

namespace {

using nlohmann::json;

ScriptedAnswer jsonAnswer(std::string body) { return ScriptedAnswer{200, std::move(body)}; }

// The first pair of that name wins. An absent name gives nullopt, which differs from a name sent
// with an empty value.
std::optional<std::string> itemOf(const NameValues& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs)
        if (key == name) return value;
    return std::nullopt;
}

} // namespace

FakePortals::FakePortals() {
    pointServicesAt({{"publicData", server_.baseUrl()}, {"exchangePortal", server_.baseUrl()}});
    krx_[std::string(indexPriceBld)] = jsonAnswer(indexPriceAnswer());
    krx_[std::string(portfolioBld)] = jsonAnswer(portfolioAnswer());
    krx_[std::string(allIndicesBld)] = jsonAnswer(allIndicesAnswer());
    krx_[std::string(shortBalanceBld)] = jsonAnswer(shortSellingAnswer());
    krx_[std::string(shortListBld)] = jsonAnswer(shortListAnswer());
    // Registered after the default answers are in place. The lambda holds `this`, so the object
    // must stay at its address for as long as the server can answer.
    server_.fallback([this](const RecordedRequest& request) { return route(request); });
}

// Replaces the day's pages and undoes an earlier noItems(), but keeps answers set by
// productPage(). The total is taken as given and not compared with the pages, so a test can
// announce more items than it delivers.
void FakePortals::products(const std::string& basDt, long totalCount, std::vector<std::string> pages) {
    std::lock_guard lock(mutex_);
    auto& day = days_[basDt];
    day.totalCount = totalCount;
    day.pages = std::move(pages);
    day.withoutItems = false;
}

// Only sets a flag: stored pages stay, unused, until products() replaces them.
void FakePortals::noItems(const std::string& basDt) {
    std::lock_guard lock(mutex_);
    days_[basDt].withoutItems = true;
}

// Creates the day when it is new. Such a day has no pages of its own, so its other page numbers
// answer with an empty list.
void FakePortals::productPage(const std::string& basDt, long pageNo, ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    days_[basDt].scripted[pageNo] = std::move(answer);
}

void FakePortals::krx(const std::string& bld, ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    krx_[bld] = std::move(answer);
}

// The lock is held for the whole lookup and the answer is returned by value, so a later setter
// cannot change it while it is being sent. For a product page the order of precedence is a
// scripted answer, then noItems(), then the stored pages.
ScriptedAnswer FakePortals::route(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    if (request.path == productPath) {
        const std::string basDt = request.queryItem("basDt").value_or("");
        // A missing number becomes 0, which is never a stored page. Text that is not a number
        // makes std::stol throw.
        const long pageNo = std::stol(request.queryItem("pageNo").value_or("0"));
        auto found = days_.find(basDt);
        // An unknown day leaves "items" out of the body, whereas a page past the end of a known
        // day sends "items" with an empty list.
        if (found == days_.end()) return jsonAnswer(productAnswer(0, pageNo, std::nullopt));
        const Day& day = found->second;
        if (auto scripted = day.scripted.find(pageNo); scripted != day.scripted.end()) return scripted->second;
        if (day.withoutItems) return jsonAnswer(productAnswer(0, pageNo, std::nullopt));
        // Page numbers start at 1. With two stored pages, page 2 reads pages[1] and page 3 gets
        // "[]", still with the day's total.
        const bool known = pageNo >= 1 && pageNo <= static_cast<long>(day.pages.size());
        return jsonAnswer(productAnswer(day.totalCount, pageNo, known ? day.pages[pageNo - 1] : "[]"));
    }
    if (request.path == krxPath && request.method == "POST") {
        auto bld = itemOf(request.formItems(), "bld");
        if (bld) {
            if (auto found = krx_.find(*bld); found != krx_.end()) return found->second;
        }
        // The portal's answer to a request it does not know.
        return ScriptedAnswer{400, "LOGOUT", "text/html"};
    }
    // Also reached by a request to krxPath that is not a POST.
    return ScriptedAnswer{404, ""};
}

// Returns one JSON object as text. To make a page for products(), put such objects between square
// brackets, separated by commas.
std::string FakePortals::item(std::string_view shortCode, std::string_view isin, std::string_view name) {
    return json{{"basDt", "20240102"},    {"srtnCd", shortCode},   {"isinCd", isin},
                {"mrktCtg", "KOSPI"},     {"itmsNm", name},        {"crno", "1301110006246"}}
        .dump();
}

std::string FakePortals::productAnswer(long totalCount, long pageNo, std::optional<std::string> items) {
    json body{{"numOfRows", 9999}, {"pageNo", pageNo}, {"totalCount", totalCount}};
    // The text is parsed so that it nests as JSON instead of a quoted string; malformed text
    // throws here.
    if (items) body["items"] = json{{"item", json::parse(*items)}};
    return json{{"response",
                 {{"header", {{"resultCode", "00"}, {"resultMsg", "NORMAL SERVICE."}}}, {"body", body}}}}
        .dump();
}

// Values are text with thousands separators, the second row moves down with a negative change, and
// the time is in 12-hour form with an English PM.
std::string FakePortals::indexPriceAnswer() {
    return R"({"output":[{"IDX_NM":"코스닥","CLSPRC_IDX":"878.93","FLUC_TP_CD":"1","CMPPREVDD_IDX":"12.36",
"FLUC_RT":"1.43","OPNPRC_IDX":"868.10","HGPRC_IDX":"879.49","LWPRC_IDX":"866.70","ACC_TRDVOL":"1,234,567",
"ACC_TRDVAL":"9,876,543","MKTCAP":"412,345,678","EXTRA":"ignored"},
{"IDX_NM":"코스닥 150","CLSPRC_IDX":"1,380.55","FLUC_TP_CD":"2","CMPPREVDD_IDX":"-3.10","FLUC_RT":"-0.22",
"OPNPRC_IDX":"1,383.00","HGPRC_IDX":"1,390.12","LWPRC_IDX":"1,375.01","ACC_TRDVOL":"55,000","ACC_TRDVAL":"3,210",
"MKTCAP":"98,765"}],"CURRENT_DATETIME":"2024.01.02 PM 03:45:10"})";
}

// The time carries the Korean marker "오후" where indexPriceAnswer() has "PM". The change fits the
// price: -1,000 from 80,600 is -1.24%.
std::string FakePortals::portfolioAnswer() {
    return R"({"output":[{"ISU_SRT_CD":"005930","ISU_ABBRV":"삼성전자","TDD_CLSPRC":"79,600","FLUC_TP_CD":"2",
"STR_CMP_PRC":"-1,000","FLUC_RT":"-1.24","MKTCAP":"475,197,866,718,000"}],
"CURRENT_DATETIME":"2024.01.02 오후 03:45:10"})";
}

// Neither code identifies an index alone: short_code "001" occurs under full_code 1 and 2, and
// full_code "1" with 001 and 163. The last entry has an empty marketCode.
std::string FakePortals::allIndicesAnswer() {
    return R"({"block1":[{"full_code":"1","short_code":"001","codeName":"코스피","marketCode":"STK","marketName":"STK"},
{"full_code":"2","short_code":"001","codeName":"코스닥","marketCode":"KSQ","marketName":"KOSDAQ"},
{"full_code":"5","short_code":"300","codeName":"KRX 300","marketCode":"KRX","marketName":"KRX"},
{"full_code":"1","short_code":"163","codeName":"코스피 고배당 50","marketCode":"","marketName":"테마"}],
"CURRENT_DATETIME":"2024.01.02 AM 09:05:00"})";
}

// The two rows differ in notation: the date with and without slashes, LIST_SHRS with and without
// separators, and a comma inside the second BAL_RTO.
std::string FakePortals::shortSellingAnswer() {
    return R"({"OutBlock_1":[{"RPT_DUTY_OCCR_DD":"2023/08/01","BAL_QTY":"1,234","LIST_SHRS":"5,969,782,550",
"BAL_AMT":"88,456,000","MKTCAP":"427,432,430,580,000","BAL_RTO":"0.02"},
{"RPT_DUTY_OCCR_DD":"20230731","BAL_QTY":"999","LIST_SHRS":"5969782550","BAL_AMT":"70","MKTCAP":"1","BAL_RTO":"1,5"}],
"CURRENT_DATETIME":"2023.08.04 PM 05:10:00"})";
}

std::string FakePortals::shortListAnswer() {
    return R"({"block1":[{"full_code":"KR7005930003","short_code":"005930","codeName":"삼성전자",
"marketCode":"STK","marketName":"유가증권"}],"CURRENT_DATETIME":"2023.08.04 PM 05:10:00"})";
}

std::vector<RecordedRequest> requestsTo(const FakePortals& portals, std::string_view path) {
    std::vector<RecordedRequest> found;
    for (auto& request : portals.requests())
        if (request.path == path) found.push_back(std::move(request));
    return found;
}

std::vector<std::string> namesOf(const NameValues& pairs) {
    std::vector<std::string> names;
    for (const auto& pair : pairs) names.push_back(pair.first);
    return names;
}

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// line ends as they are.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream closes on return, so the text can be read back right after the call.
void writeText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// Contents are joined without names or separators and in no fixed order, which suits a search for
// a text that may be anywhere. With the error code, a missing folder gives an empty string instead
// of an exception.
std::string allFilesBelow(const std::filesystem::path& folder) {
    std::string all;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) all += fileText(entry.path());
    return all;
}

} // namespace vexo::testing
