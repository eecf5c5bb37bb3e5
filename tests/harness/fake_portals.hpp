#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_server.hpp"
#include "support/working_directory.hpp"

namespace vexo::testing {

// The public-data portal's product list and the exchange portal's data service, both on one
// loopback server. Made inside a temporary working directory: it writes service-hosts.json
// there pointing both portals at itself.
class FakePortals {
public:
    static constexpr std::string_view productPath = "/1160100/service/GetKrxListedInfoService/getItemInfo";
    static constexpr std::string_view krxPath = "/comm/bldAttendant/getJsonData.cmd";
    static constexpr std::string_view serviceKey = "FAKE-SERVICEKEY-3c9d%2B/=";

    static constexpr std::string_view indexPriceBld = "dbms/MDC/STAT/standard/MDCSTAT00101";
    static constexpr std::string_view portfolioBld = "dbms/MDC/STAT/standard/MDCSTAT00601";
    static constexpr std::string_view allIndicesBld = "dbms/comm/finder/finder_equidx";
    static constexpr std::string_view shortListBld = "dbms/comm/finder/finder_srtisu";
    static constexpr std::string_view shortBalanceBld = "dbms/MDC/STAT/srt/MDCSTAT30502";

    FakePortals();

    FakeServer& server() { return server_; }
    std::string baseUrl() const { return server_.baseUrl(); }
    std::vector<RecordedRequest> requests() const { return server_.requests(); }

    // The product list of one base day ("yyyyMMdd"): its pages in order (each a JSON array of
    // items) under the total count announced. A page asked beyond them has an empty item list.
    void products(const std::string& basDt, long totalCount, std::vector<std::string> pages);
    // A base day whose pages come without "items" (a day without data).
    void noItems(const std::string& basDt);
    // One page of one day answers with a scripted answer instead.
    void productPage(const std::string& basDt, long pageNo, ScriptedAnswer answer);

    // The answer to one "bld" of the exchange portal (replacing the canned one).
    void krx(const std::string& bld, ScriptedAnswer answer);

    static std::string item(std::string_view shortCode, std::string_view isin, std::string_view name);
    static std::string productAnswer(long totalCount, long pageNo, std::optional<std::string> items);

    static std::string indexPriceAnswer();
    static std::string portfolioAnswer();
    static std::string allIndicesAnswer();
    static std::string shortSellingAnswer();
    static std::string shortListAnswer();

private:
    ScriptedAnswer route(const RecordedRequest& request);

    FakeServer server_;
    mutable std::mutex mutex_;
    struct Day {
        long totalCount = 0;
        std::vector<std::string> pages;
        bool withoutItems = false;
        std::map<long, ScriptedAnswer> scripted;
    };
    std::map<std::string, Day> days_;
    std::map<std::string, ScriptedAnswer> krx_;
};

// A fresh working directory with both portals faked in it.
class PortalTest : public ::testing::Test {
protected:
    TemporaryWorkingDirectory directory;
    FakePortals portals;
};

// The requests made to one path, in order.
std::vector<RecordedRequest> requestsTo(const FakePortals& portals, std::string_view path);

// The names of the query items or form fields, in the order sent.
std::vector<std::string> namesOf(const NameValues& pairs);

std::string fileText(const std::filesystem::path& path);
void writeText(const std::filesystem::path& path, std::string_view text);
// Every file below a folder, concatenated.
std::string allFilesBelow(const std::filesystem::path& folder);

} // namespace vexo::testing
