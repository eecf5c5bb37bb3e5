#pragma once

// How long the collectors wait after a handled answer, so that the broker and the portals are
// never asked faster than they allow. Every wait goes through pauseFor, which tests replace.

#include <chrono>

namespace vexo {

// One nineteenth of a second: the broker's quotation pace.
inline constexpr std::chrono::nanoseconds brokerPagePause{52'631'578};
// After each stored price snapshot.
inline constexpr std::chrono::nanoseconds snapshotPause = std::chrono::milliseconds(100);
// After each product's short-selling balances, each stored ranking of "top all" and each stored
// index of "index portfolio".
inline constexpr std::chrono::nanoseconds bulkStepPause = std::chrono::milliseconds(200);

} // namespace vexo
