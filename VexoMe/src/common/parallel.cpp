/*
 * Splits work over short-lived threads and returns or throws only after joining them. runParts
 * treats each index as one part and keeps index 0 on the calling thread; runPieces runs workers as
 * such parts, and they draw piece indexes from a shared counter. Exceptions are held per index
 * until the join, then the one with the lowest index is rethrown, so the reported failure does not
 * depend on timing.
 */
#include "vexome/common/parallel.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vexo {

std::size_t partCountFor(std::size_t size, std::size_t unitsPerPart) {
    constexpr std::size_t mostParts = 8;
    // Asking costs a read of the system's files; the answer does not change.
    static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // With 1000 units and 300 per part this gives 3; 200 units give 0, which the clamp raises to
    // 1.
    const std::size_t wanted = unitsPerPart ? size / unitsPerPart : 1;
    return std::clamp<std::size_t>(wanted, 1, std::min(cores, mostParts));
}

void runParts(std::size_t count, const std::function<void(std::size_t)>& part) {
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](std::size_t index) {
        try {
            part(index);
        } catch (...) {
            failures[index] = std::current_exception();
        }
    };

    std::vector<std::thread> threads;
    std::vector<std::size_t> leftOver;
    if (count > 1) threads.reserve(count - 1);
    for (std::size_t index = 1; index < count; ++index) {
        try {
            threads.emplace_back(run, index);
        } catch (const std::system_error&) {
            // A thread the system refuses to start costs only speed: its part runs on the calling
            // thread below.
            leftOver.push_back(index);
        }
    }
    if (count) run(0);
    for (std::size_t index : leftOver) run(index);
    for (std::thread& thread : threads) thread.join();

    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

void runPieces(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& piece,
               const std::function<void()>& alongside) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailed{count};
    const auto work = [&] {
        for (std::size_t index; (index = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            // Pieces below the lowest failure still run, since one of them may fail too and is
            // then the one to report.
            if (index > firstFailed.load(std::memory_order_relaxed)) continue;
            try {
                piece(index);
            } catch (...) {
                failures[index] = std::current_exception();
                std::size_t failed = firstFailed.load(std::memory_order_relaxed);
                while (index < failed && !firstFailed.compare_exchange_weak(failed, index, std::memory_order_relaxed)) {
                }
            }
        }
    };
    const std::size_t threads = std::max<std::size_t>(1, std::min(workers, count));
    if (alongside) {
        runParts(threads + 1, [&](std::size_t part) {
            if (part == 0) alongside();
            else work();
        });
    } else {
        runParts(threads, [&](std::size_t) { work(); });
    }
    // An exception from alongside has already left through runParts, ahead of those of the pieces.
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

} // namespace vexo
