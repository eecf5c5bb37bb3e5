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
#include "harness/fake_portals.hpp"
#include "harness/fake_server.hpp"
#include "support/console_process.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/dates.hpp"

namespace vexo::testing {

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
    // The lines as typed: each with its line feed.
    static std::string typed(const std::vector<std::string>& lines);

    TemporaryWorkingDirectory directory;
    FakeBroker broker;
    FakePortals portal;
};

// What a run printed after its start-up: the lines after "Enter command:" in interactive mode,
// after the start-up's "current product 005930" line in one-shot mode.
std::vector<std::string> commandLines(const ConsoleRun& run);

std::vector<std::string> fileLines(const std::filesystem::path& path);

// Whether one of the lines is exactly `wanted`.
bool hasLine(const std::vector<std::string>& lines, std::string_view wanted);

} // namespace vexo::testing
