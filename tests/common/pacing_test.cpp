/*
 * Swaps the pause function and the clock for scoped replacements, checks that the library calls
 * them, a zero pause included, and that the real clock is back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/pacing_swap.hpp"
#include "vexome/common/pacing.hpp"

namespace vexo {
namespace {

using namespace std::chrono_literals;

TEST(Pacing, ReplacedPauseAndClockAreUsedAndRestored) {
    std::vector<std::chrono::nanoseconds> pauses;
    {
        const testing::ScopedPause recorded([&](std::chrono::nanoseconds length) { pauses.push_back(length); });
        pauseFor(52'631'578ns);
        pauseFor(0ns);
    }
    EXPECT_EQ(pauses, (std::vector<std::chrono::nanoseconds>{52'631'578ns, 0ns}));

    // Lies 18,250 days after Date{}, a fixed instant the real clock should not return.
    const Date fixed = Date{} + std::chrono::hours(24 * 365 * 50);
    {
        const testing::ScopedClock fixedClock([&] { return fixed; });
        EXPECT_EQ(now(), fixed);
    }
    EXPECT_NE(now(), fixed);
}

} // namespace
} // namespace vexo
