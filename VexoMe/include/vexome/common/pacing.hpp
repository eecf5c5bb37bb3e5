#pragma once

// The one pause and the one clock of the collectors. The broker and the portals limit how
// often they may be asked, so collectors pause between requests; unit tests replace both to
// run without waiting and at a fixed time. End-to-end runs keep the real ones.

#include <chrono>
#include <functional>

#include "vexome/common/dates.hpp"

namespace vexo {

using Pause = std::function<void(std::chrono::nanoseconds)>;
using Clock = std::function<Date()>;

// Sleeps for `length` (or calls the replacement). Zero or negative lengths return at once.
void pauseFor(std::chrono::nanoseconds length);

// Replace the pause or the clock (`now()`); an empty function restores the real one. Each
// returns the function in place before. Meant for tests, set before any collector runs.
Pause replacePause(Pause pause);
Clock replaceClock(Clock clock);

} // namespace vexo
