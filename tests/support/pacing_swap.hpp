#pragma once

#include "support/scoped_replacement.hpp"
#include "vexome/common/pacing.hpp"

namespace vexo::testing {

// The collectors' pause and clock replaced while the object lives.
using ScopedPause = ScopedReplacement<Pause, &replacePause>;
using ScopedClock = ScopedReplacement<Clock, &replaceClock>;

} // namespace vexo::testing
