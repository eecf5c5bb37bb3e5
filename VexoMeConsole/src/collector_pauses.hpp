#pragma once

// How long the console waits between the steps of its collectors and bulk commands, so that the
// broker and the portals are never asked faster than they allow. Every wait goes through
// pauseFor, which tests replace.

#include <chrono>

namespace vexo {

// One nineteenth of a second: the broker's quotation pace.
inline constexpr std::chrono::nanoseconds brokerPagePause{52'631'578};
// After each current price asked of the broker: each stored price snapshot, and each price the
// repair of the price files asks for.
inline constexpr std::chrono::nanoseconds snapshotPause = std::chrono::milliseconds(100);
// After each product's short-selling balances, each stored ranking of "top all", each stored
// index of "index portfolio" and each product the "db" build works on.
inline constexpr std::chrono::nanoseconds bulkStepPause = std::chrono::milliseconds(200);

} // namespace vexo
