#pragma once

// How many pages one minute collection asks for at most. A day of 09:00 to 18:00 takes 18 pages
// of 30 candles, so only a broker that never lets the paging reach the opening meets the limit.
// Tests lower it to stop their endless brokers early.

#include <cstddef>

namespace vexo {

inline constexpr std::size_t defaultMinutePageLimit = 50;

std::size_t minutePageLimit();

// Replaces the limit; 0 restores the default. Returns the limit in place before.
std::size_t replaceMinutePageLimit(std::size_t limit);

} // namespace vexo
