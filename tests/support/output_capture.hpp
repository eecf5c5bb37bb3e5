#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/scoped_replacement.hpp"
#include "vexome/common/output.hpp"

namespace vexo::testing {

// Takes every printed line while it lives, from whichever thread prints it, then puts the
// earlier sink back.
class CollectedLines {
public:
    CollectedLines() = default;
    CollectedLines(const CollectedLines&) = delete;
    CollectedLines& operator=(const CollectedLines&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The lines so far, which are then forgotten.
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    std::string joined() const {
        std::string all;
        for (const auto& line : lines()) all += line + "\n";
        return all;
    }

private:
    void take(std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    // Last, so that the sink is gone before the lines are.
    ScopedReplacement<OutputSink, &replaceOutputSink> sink_{[this](std::string_view line) { take(line); }};
};

} // namespace vexo::testing
