/*
 * Prepares the files that a console run reads and cuts its output down to the lines a test
 * compares. The constructor lays out the key files, a test adds a catalogue or a login where it
 * needs one, and then starts the console with arguments or typed input. commandLines drops the
 * start-up from the result, so that tests state only what their command printed.
 */
#include "console_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "vexome/broker/profile.hpp"
#include "vexome/common/record.hpp"

namespace vexo::testing {

using nlohmann::json;

// The members are built before this body runs, directory first, so the relative names below land
// in the temporary folder.
ConsoleTest::ConsoleTest() {
    // The fake broker and the portals have pointed service-hosts.json at themselves.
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

std::string ConsoleTest::typed(const std::vector<std::string>& lines) {
    std::string input;
    // The last line gets its line feed too: {"now", "quit"} becomes "now\nquit\n", and an empty
    // list gives empty input.
    for (const auto& line : lines) input += line + "\n";
    return input;
}

ConsoleRun ConsoleTest::interactive(const std::vector<std::string>& lines) { return runConsoleWithInput(typed(lines)); }

std::vector<std::string> commandLines(const ConsoleRun& run) {
    std::vector<std::string> all = run.lines();
    // found + 1 needs a real element, so both callers rule out the end first.
    auto after = [&](auto found) { return std::vector<std::string>(found + 1, all.end()); };
    // The prompt is tried first, so output holding both markers is cut after the prompt.
    if (auto prompt = std::find(all.begin(), all.end(), "Enter command:"); prompt != all.end()) return after(prompt);
    auto startup = std::find_if(all.begin(), all.end(),
                                [](const std::string& line) { return line.starts_with("current product 005930"); });
    if (startup != all.end()) return after(startup);
    // ADD_FAILURE marks the test failed without returning; FAIL would not compile in a function
    // that returns a value.
    ADD_FAILURE() << "no start-up in:\n" << run.out;
    return {};
}

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream stream(fileText(path));
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

bool hasLine(const std::vector<std::string>& lines, std::string_view wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

} // namespace vexo::testing
