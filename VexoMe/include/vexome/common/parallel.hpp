#pragma once

// Cutting one large job into parts that run side by side. Small jobs stay on the caller's
// thread: starting a thread costs more than reading a small table.

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>

namespace vexo {

// How many parts a job of `size` units is worth: one per `unitsPerPart`, at most the machine's
// cores and never more than eight (the work is bound by memory, not by cores), at least one.
std::size_t partCountFor(std::size_t size, std::size_t unitsPerPart);

// Runs part(0) to part(count - 1), the first on the caller's thread and each other on a thread of
// its own; a thread that cannot be started leaves its part to the caller's thread. Every part
// runs even when another fails; then the exception of the lowest-numbered failed part is
// rethrown, so a failure is the one a run in order would have met first.
void runParts(std::size_t count, const std::function<void(std::size_t)>& part);

// Runs piece(0) to piece(count - 1) on `workers` threads, each taking the next piece nobody has
// taken yet, so that the pieces begin in order. With `alongside` the caller's thread runs it in
// the meantime; without, the caller's thread is one of the workers. The failure rethrown is that
// of `alongside`, else that of the lowest-numbered failed piece; the pieces after a failed one may
// be skipped.
void runPieces(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& piece,
               const std::function<void()>& alongside = {});

// How many leading elements of a list one thread has made ready, for other threads that wait to
// use them. The one that makes them ready may give up, which lets every waiter go.
class ReadyCount {
public:
    void publish(std::size_t count) {
        ready_.store(count, std::memory_order_release);
        ready_.notify_all();
    }

    void abandon() {
        ready_.store(abandoned, std::memory_order_release);
        ready_.notify_all();
    }

    // Waits until at least `count` elements are ready; false when they never will be.
    bool waitFor(std::size_t count) const {
        std::size_t now = ready_.load(std::memory_order_acquire);
        while (now < count) {
            ready_.wait(now, std::memory_order_acquire);
            now = ready_.load(std::memory_order_acquire);
        }
        return now != abandoned;
    }

private:
    static constexpr std::size_t abandoned = std::numeric_limits<std::size_t>::max();
    std::atomic<std::size_t> ready_{0};
};

} // namespace vexo
