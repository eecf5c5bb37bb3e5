/*
 * Waits through a replaceable function; with none installed, the calling thread sleeps.
 */
#include "vexome/common/pacing.hpp"

#include <thread>
#include <utility>

namespace vexo {

namespace {

Pause& installedPause() {
    static Pause pause;
    return pause;
}

} // namespace

void pauseFor(std::chrono::nanoseconds length) {
    if (const Pause& pause = installedPause()) {
        pause(length);
        return;
    }
    if (length > std::chrono::nanoseconds::zero()) std::this_thread::sleep_for(length);
}

// Hands back the previous function for a later restore; an empty one brings real sleeping back.
Pause replacePause(Pause pause) { return std::exchange(installedPause(), std::move(pause)); }

// replaceClock lives beside now().

} // namespace vexo
