/*
 * Sets up the ground the broker tests stand on: a fixture that pairs a scratch working directory
 * with a fake broker, and free helpers that read recorded requests and small files. A test drives
 * the code under test against the fixture's broker, then hands the recorded request to bodyOf or
 * brokerHeaderNames to see what was sent.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "harness/fake_broker.hpp"
#include "support/file_mode.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/record.hpp"

namespace vexo::testing {

// A fresh working directory with the fake broker's service hosts in it.
class BrokerTest : public ::testing::Test {
protected:
    // Declared before the broker so that it is built first and destroyed last; swapped, the broker
    // would be constructed outside the fresh directory.
    TemporaryWorkingDirectory directory;
    FakeBroker broker;
};

inline Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body); }

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// The header names a request carries beyond what the frame and the HTTP client add, in lower case.
inline std::set<std::string> brokerHeaderNames(const RecordedRequest& request) {
    static const std::set<std::string> transport{"host",           "accept",     "accept-encoding", "user-agent",
                                                 "content-type",   "format",     "content-length",  "connection",
                                                 "expect",         "keep-alive"};
    std::set<std::string> names;
    for (const auto& [name, value] : request.headers) {
        std::string lower = name;
        // The unsigned char parameter matters: std::tolower is undefined for negative char values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!transport.contains(lower)) names.insert(lower);
    }
    return names;
}

} // namespace vexo::testing
