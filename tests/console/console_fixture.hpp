#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_broker.hpp"
#include "harness/fake_server.hpp"
#include "support/console_process.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/dates.hpp"

namespace vexo::testing {

// The public-data portal's product list and the exchange portal on one loopback server.
class FakePortal {
public:
    static constexpr std::string_view productPath = "/1160100/service/GetKrxListedInfoService/getItemInfo";
    static constexpr std::string_view krxPath = "/comm/bldAttendant/getJsonData.cmd";
    static constexpr std::string_view allIndicesBld = "dbms/comm/finder/finder_equidx";

    FakePortal();

    FakeServer& server() { return server_; }
    std::vector<RecordedRequest> requestsTo(std::string_view path) const;

    // The one page of products of a base day ("yyyyMMdd"); a day without one answers without
    // "items", as the portal does for a day without data.
    void products(const std::string& basDt, const std::vector<std::string>& items);
    // The answer to one "bld" of the exchange portal.
    void krx(const std::string& bld, ScriptedAnswer answer);

    static std::string item(std::string_view shortCode, std::string_view isin, std::string_view name);
    static std::string allIndicesAnswer();

private:
    ScriptedAnswer route(const RecordedRequest& request);

    FakeServer server_;
    std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> days_;
    std::map<std::string, ScriptedAnswer> krx_;
};

// A fresh working directory with the fake broker and portals, the three key files pointing at
// them, and the console binary to run in it.
class ConsoleTest : public ::testing::Test {
protected:
    static constexpr std::string_view samsungIsin = "KR7005930003";
    static constexpr std::string_view hynixIsin = "KR7000660001";
    static constexpr std::string_view lgIsin = "KR7066570003";

    ConsoleTest();

    // data/shop-products.csv with 005930 삼성전자, 000660 SK하이닉스 and 066570 LG전자.
    void writeCatalogue();
    // profile.json with a login of that mode expiring at the time given.
    void storeLogin(bool isMock, Date expiry);
    // A mock login good for a day.
    void storeLogin() { storeLogin(true, now() + std::chrono::hours(24)); }

    ConsoleRun console(const std::vector<std::string>& arguments) { return runConsole(arguments); }
    ConsoleRun interactive(const std::vector<std::string>& lines);

    TemporaryWorkingDirectory directory;
    FakeBroker broker;
    FakePortal portal;
};

// What a run printed after its start-up: the lines after "Enter command:" in interactive mode,
// after the start-up's "current product 005930" line in one-shot mode.
std::vector<std::string> commandLines(const ConsoleRun& run);

std::string fileText(const std::filesystem::path& path);
void writeText(const std::filesystem::path& path, std::string_view text);
std::vector<std::string> fileLines(const std::filesystem::path& path);

} // namespace vexo::testing
