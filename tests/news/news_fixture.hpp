#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/fake_server.hpp"
#include "harness/service_hosts_file.hpp"
#include "support/output_capture.hpp"
#include "support/pacing_swap.hpp"
#include "support/working_directory.hpp"

namespace vexo::testing {

// One headline item as the portal's list page writes it.
struct ListItem {
    std::string title;
    std::string press;
    std::string link;
};

// A list page: the items, the paging links' texts, and whether it links the next group.
std::string listPage(const std::vector<ListItem>& items, const std::vector<std::string>& pageLinks = {},
                     bool nextGroup = false);

inline ScriptedAnswer htmlAnswer(std::string body, std::string charset = "UTF-8") {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    answer.contentType = "text/html";
    answer.charset = std::move(charset);
    return answer;
}

// One loopback server as both news hosts, in a fresh working directory; printed lines and
// pauses are recorded instead of shown and taken.
class NewsServers : public ::testing::Test {
protected:
    NewsServers();

    // The list pages by number; a page not given answers an empty page, or what `endless`
    // makes of its number when that is set.
    void listPages(std::map<std::int64_t, ScriptedAnswer> pages,
                   std::function<ScriptedAnswer(std::int64_t)> endless = nullptr);
    std::vector<RecordedRequest> listRequests() const;

    std::vector<std::string> printed() const;
    std::vector<std::chrono::nanoseconds> pauses() const;

    TemporaryWorkingDirectory directory;
    FakeServer portal;

private:
    mutable std::mutex mutex_;
    std::vector<std::chrono::nanoseconds> pauses_;
    std::map<std::int64_t, ScriptedAnswer> pages_;
    std::function<ScriptedAnswer(std::int64_t)> endless_;
    CollectedLines printed_;
    ScopedPause recordedPause_{[this](std::chrono::nanoseconds length) {
        std::lock_guard lock(mutex_);
        pauses_.push_back(length);
    }};
};

} // namespace vexo::testing
