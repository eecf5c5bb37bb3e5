/*
 * Gives the stream tests a common base: a fake service, a temporary working directory, the
 * collected printed lines and a delegate that turns deliveries into short texts. Sockets call the
 * delegate from their own thread, so it guards its lists with a mutex and wakes a test waiting in
 * items(). Tests derive from StreamTest, script the fake, connect a socket and compare the
 * recorded texts, printed lines and log files.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <algorithm>
#include <string>
#include <vector>

#include "harness/fake_realtime.hpp"
#include "realtime/realtime_support.hpp"
#include "support/working_directory.hpp"
#include "vexome/realtime/stream_sockets.hpp"

namespace vexo::testing {

// A distinctive text, so that a search through printed and logged output can tell whether it
// leaked.
inline constexpr std::string_view streamApprovalKey = "FAKE-STREAM-KEY-9e9e";

inline VexoWebSocketCredential streamCredential(bool isMock) {
    return VexoWebSocketCredential{isMock, "5012345601", std::string(streamApprovalKey)};
}

// Records what a socket delivers, from the socket's thread.
class RecordingDelegate : public Domestic::WebSocketDelegate {
public:
    void didPingpong(Domestic::AuthWebSocket&, const std::string& dateTime) override {
        std::lock_guard lock(mutex_);
        pingpongs_.push_back(dateTime);
        changed_.notify_all();
    }
    // JSON units keep their full text, as in "json {...}", while records shrink to kind and short
    // code, as in "contractPrice 005930". A record type added to WebSocketData needs a kindOf
    // overload, or the visit does not compile.
    void didReceive(Domestic::AuthWebSocket&, const Domestic::WebSocketItem& item) override {
        std::lock_guard lock(mutex_);
        if (const auto* json = std::get_if<Domestic::JsonUnit>(&item)) items_.push_back("json " + json->text);
        else std::visit([&](const auto& record) { items_.push_back(kindOf(record) + " " + record.shortCode); },
                        std::get<Domestic::WebSocketData>(item));
        changed_.notify_all();
    }
    // Waits until `count` items arrived (at most ten seconds).
    std::vector<std::string> items(std::size_t count) {
        std::unique_lock lock(mutex_);
        // The outcome of the wait is dropped: after ten seconds the caller gets whatever has
        // arrived, so it must check the size itself. A count of 0 returns at once.
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return items_.size() >= count; });
        return items_;
    }
    // Does not wait, so call it after items() has seen something delivered later than the expected
    // pingpong.
    std::vector<std::string> pingpongs() {
        std::lock_guard lock(mutex_);
        return pingpongs_;
    }

private:
    static std::string kindOf(const Domestic::ContractPrice&) { return "contractPrice"; }
    static std::string kindOf(const Domestic::AskingPrice&) { return "askingPrice"; }
    static std::string kindOf(const Domestic::ContractNotice&) { return "contractNotice"; }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> items_;
    std::vector<std::string> pingpongs_;
};

// A working directory with log/, the fake service, and the printed lines collected.
class StreamTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the relative path lands in the temporary
    // directory.
    StreamTest() {
        std::filesystem::create_directory("log");
        service.pointServicesHere();
    }

    // The texts of every file in log/, by name.
    static std::vector<std::pair<std::string, std::string>> logFiles() {
        std::vector<std::pair<std::string, std::string>> files;
        // directory_iterator would throw on a missing folder; a test that removes log/ gets an
        // empty list instead.
        if (!std::filesystem::exists("log")) return files;
        for (const auto& entry : std::filesystem::directory_iterator("log")) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            files.emplace_back(entry.path().filename().string(), text.str());
        }
        // Directory iteration has no promised order.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Waits until the printed lines hold `line`.
    bool printedEventually(const std::string& line) {
        // 1000 tries with 10 ms between them give about ten seconds. The whole line has to match,
        // not a part of it.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const auto lines = printed.lines();
            if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // With no connection recorded the condition already holds, so this shows an ending only after
    // a connect has reached the fake.
    bool connectionsEnded() {
        return service.waitUntil([](const auto& records) {
            for (const auto& record : records)
                if (!record.ended) return false;
            return true;
        });
    }

    // Declared first, so that it also takes what the sockets print while the fake goes away.
    CollectedLines printed;
    // Members go in reverse order, so the fake is gone before its directory is, and `printed` goes
    // last.
    TemporaryWorkingDirectory directory;
    FakeRealtime service;
};

} // namespace vexo::testing
