#include "console_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "vexome/broker/profile.hpp"
#include "vexome/common/record.hpp"

namespace vexo::testing {

namespace {

using nlohmann::json;

std::optional<std::string> formItem(const RecordedRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.formItems())
        if (key == name) return value;
    return std::nullopt;
}

} // namespace

FakePortal::FakePortal() {
    krx_[std::string(allIndicesBld)] = ScriptedAnswer{200, allIndicesAnswer()};
    server_.fallback([this](const RecordedRequest& request) { return route(request); });
}

std::vector<RecordedRequest> FakePortal::requestsTo(std::string_view path) const {
    std::vector<RecordedRequest> found;
    for (auto& request : server_.requests())
        if (request.path == path) found.push_back(std::move(request));
    return found;
}

void FakePortal::products(const std::string& basDt, const std::vector<std::string>& items) {
    std::lock_guard lock(mutex_);
    days_[basDt] = items;
}

void FakePortal::krx(const std::string& bld, ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    krx_[bld] = std::move(answer);
}

ScriptedAnswer FakePortal::route(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    if (request.path == productPath) {
        const std::string basDt = request.queryItem("basDt").value_or("");
        const long pageNo = std::stol(request.queryItem("pageNo").value_or("0"));
        json body{{"numOfRows", 9999}, {"pageNo", pageNo}, {"totalCount", 0}};
        if (auto day = days_.find(basDt); day != days_.end()) {
            json items = json::array();
            if (pageNo == 1)
                for (const auto& item : day->second) items.push_back(json::parse(item));
            body["totalCount"] = day->second.size();
            body["items"] = json{{"item", items}};
        }
        return ScriptedAnswer{
            200, json{{"response", {{"header", {{"resultCode", "00"}, {"resultMsg", "NORMAL SERVICE."}}}, {"body", body}}}}
                     .dump()};
    }
    if (request.path == krxPath && request.method == "POST") {
        if (auto bld = formItem(request, "bld"))
            if (auto found = krx_.find(*bld); found != krx_.end()) return found->second;
        return ScriptedAnswer{400, "LOGOUT", "text/html"};
    }
    return ScriptedAnswer{404, ""};
}

std::string FakePortal::item(std::string_view shortCode, std::string_view isin, std::string_view name) {
    return json{{"basDt", "20240102"}, {"srtnCd", shortCode}, {"isinCd", isin},
                {"mrktCtg", "KOSPI"},  {"itmsNm", name},      {"crno", "1301110006246"}}
        .dump();
}

std::string FakePortal::allIndicesAnswer() {
    return R"({"block1":[{"full_code":"1","short_code":"001","codeName":"코스피","marketCode":"STK","marketName":"STK"},
{"full_code":"2","short_code":"001","codeName":"코스닥","marketCode":"KSQ","marketName":"KOSDAQ"},
{"full_code":"5","short_code":"300","codeName":"KRX 300","marketCode":"KRX","marketName":"KRX"},
{"full_code":"1","short_code":"163","codeName":"코스피 고배당 50","marketCode":"","marketName":"테마"}],
"CURRENT_DATETIME":"2024.01.02 AM 09:05:00"})";
}

ConsoleTest::ConsoleTest() {
    // The fake broker wrote its own hosts; the portals join them.
    writeText("service-hosts.json", json{{"brokerReal", broker.server().baseUrl()},
                                         {"brokerMock", broker.server().baseUrl()},
                                         {"publicData", portal.server().baseUrl()},
                                         {"exchangePortal", portal.server().baseUrl()}}
                                        .dump());
    writeText("mock-server.json", encodeJson(FakeBroker::credential(true)).dump());
    writeText("real-server.json", encodeJson(FakeBroker::credential(false)).dump());
    writeText("shop-server.json", json{{"openApiKey", "FAKE-SERVICEKEY-3c9d"}}.dump());
}

void ConsoleTest::writeCatalogue() {
    std::filesystem::create_directories("data");
    writeText("data/shop-products.csv", "baseDate,shortCode,isinCode,marketCategory,itemName,corporationNo\n"
                                        "20240102,005930,KR7005930003,KOSPI,삼성전자,1301110006246\n"
                                        "20240102,000660,KR7000660001,KOSPI,SK하이닉스,1101110015762\n"
                                        "20240102,066570,KR7066570003,KOSPI,LG전자,1101112487050\n");
}

void ConsoleTest::storeLogin(bool isMock, Date expiry) {
    VexoProfile profile;
    profile.setAccessToken(std::string(FakeBroker::accessToken), expiry, isMock);
}

ConsoleRun ConsoleTest::interactive(const std::vector<std::string>& lines) {
    std::string input;
    for (const auto& line : lines) input += line + "\n";
    return runConsoleWithInput(input);
}

std::vector<std::string> commandLines(const ConsoleRun& run) {
    std::vector<std::string> all = run.lines();
    auto after = [&](auto found) { return std::vector<std::string>(found + 1, all.end()); };
    if (auto prompt = std::find(all.begin(), all.end(), "Enter command:"); prompt != all.end()) return after(prompt);
    auto startup = std::find_if(all.begin(), all.end(),
                                [](const std::string& line) { return line.starts_with("current product 005930"); });
    if (startup != all.end()) return after(startup);
    ADD_FAILURE() << "no start-up in:\n" << run.out;
    return {};
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream stream(fileText(path));
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

} // namespace vexo::testing
