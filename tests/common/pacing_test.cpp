#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "vexome/common/pacing.hpp"

namespace vexo {
namespace {

using namespace std::chrono_literals;

TEST(Pacing, ReplacedPauseAndClockAreUsedAndRestored) {
    std::vector<std::chrono::nanoseconds> pauses;
    Pause before = replacePause([&](std::chrono::nanoseconds length) { pauses.push_back(length); });
    pauseFor(52'631'578ns);
    pauseFor(0ns);
    replacePause(before);
    EXPECT_EQ(pauses, (std::vector<std::chrono::nanoseconds>{52'631'578ns, 0ns}));

    const Date fixed = Date{} + std::chrono::hours(24 * 365 * 50);
    Clock realClock = replaceClock([&] { return fixed; });
    EXPECT_EQ(now(), fixed);
    replaceClock(realClock);
    EXPECT_NE(now(), fixed);
}

} // namespace
} // namespace vexo
