/*
 * Checks helpers that split work over threads: how many parts a size deserves, that each part or
 * piece runs once, and which failure is reported when several throw. The ReadyCount tests cover
 * waiting for a published count and being released when it is abandoned.
 */
#include "vexome/common/parallel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vexo {
namespace {

std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

TEST(Parallel, PartCountFollowsTheSizeWithinTheMachine) {
    // hardware_concurrency may return 0 when the number is unknown, so at least one core is
    // assumed.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(partCountFor(0, 100), 1u);
    EXPECT_EQ(partCountFor(99, 100), 1u);
    EXPECT_EQ(partCountFor(200, 100), std::min<std::size_t>(2, cores));
    // 100000 / 100 would give 1000 parts, but the count stops at 8 or at the number of cores,
    // whichever is lower.
    EXPECT_EQ(partCountFor(100000, 100), std::min<std::size_t>(8, cores));
    EXPECT_EQ(partCountFor(100000, 0), 1u);
}

TEST(Parallel, EveryPartRunsOnceEvenWhenOthersFail) {
    // Parts may run at the same time, so the counters are atomic. Parts 1, 3 and 5 throw, and the
    // lowest of them is reported.
    std::vector<std::atomic<int>> runs(6);
    const std::string failure = failureOf([&] {
        runParts(runs.size(), [&](std::size_t part) {
            ++runs[part];
            if (part % 2) throw std::runtime_error("part " + std::to_string(part));
        });
    });
    EXPECT_EQ(failure, "part 1");
    for (const auto& count : runs) EXPECT_EQ(count, 1);
}

TEST(Parallel, TheLowestFailedPartIsRethrownWhicheverFailsFirst) {
    const std::string failure = failureOf([&] {
        runParts(4, [&](std::size_t part) {
            if (part == 1) {
                // The delay lets part 3 fail first, so the result shows that the part number
                // decides and not the time.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                throw std::runtime_error("late part 1");
            }
            if (part == 3) throw std::runtime_error("early part 3");
        });
    });
    EXPECT_EQ(failure, "late part 1");
}

TEST(Parallel, EveryPieceRunsOnce) {
    for (std::size_t workers : {1u, 3u, 8u}) {
        std::vector<std::atomic<int>> runs(40);
        runPieces(runs.size(), workers, [&](std::size_t piece) { ++runs[piece]; });
        for (const auto& count : runs) EXPECT_EQ(count, 1) << workers << " workers";
    }
}

TEST(Parallel, AlongsideRunsWhileThePiecesRun) {
    // Both workers block in waitFor until the alongside function publishes. If it ran only after
    // the pieces, the waits would not end.
    ReadyCount ready;
    std::atomic<int> sawReady{0};
    runPieces(
        5, 2,
        [&](std::size_t) {
            if (ready.waitFor(1)) ++sawReady;
        },
        [&] { ready.publish(1); });
    EXPECT_EQ(sawReady, 5);
}

TEST(Parallel, FailuresComeFromAlongsideFirstThenFromTheLowestPiece) {
    EXPECT_EQ(failureOf([] {
                  runPieces(
                      3, 2, [](std::size_t piece) { throw std::runtime_error("piece " + std::to_string(piece)); },
                      [] { throw std::runtime_error("alongside"); });
              }),
              "alongside");
    EXPECT_EQ(failureOf([] {
                  // Pieces 7 to 19 would throw, and 7 must be the one reported whichever worker
                  // fails first.
                  runPieces(20, 3, [](std::size_t piece) {
                      if (piece >= 7) throw std::runtime_error("piece " + std::to_string(piece));
                  });
              }),
              "piece 7");
}

TEST(Parallel, AnAbandonedCountReleasesItsWaiters) {
    ReadyCount ready;
    ready.publish(3);
    EXPECT_TRUE(ready.waitFor(2));
    std::atomic<int> released{0};
    // 0 means the waiter has not finished, 1 that the count was reached and 2 that the wait was
    // given up. Only 3 is ever published, so waiting for 10 can end only through abandon.
    std::thread waiter([&] { released = ready.waitFor(10) ? 1 : 2; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ready.abandon();
    waiter.join();
    EXPECT_EQ(released, 2);
}

} // namespace
} // namespace vexo
