/*
 * Checks after which products the build command pauses. Printed lines are collected while a
 * replaced pause records its length together with the last line printed so far, so one list shows
 * both how long and where the build paused.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "console.hpp"
#include "db_fixture.hpp"
#include "support/output_capture.hpp"
#include "support/pacing_swap.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;

class DbPacingTest : public CandleDbTest {
protected:
    struct Paused {
        std::chrono::nanoseconds length;
        std::string after; // the last line printed before the pause
        bool operator==(const Paused&) const = default;
    };
    CollectedLines printed;
    std::vector<Paused> pauses;
    // The handler reads printed and appends to pauses, so it is declared after both: it is built
    // last and destroyed first.
    ScopedPause recordedPause{[this](std::chrono::nanoseconds length) {
        const std::vector<std::string> lines = printed.lines();
        pauses.push_back({length, lines.empty() ? std::string() : lines.back()});
    }};
};

TEST_F(DbPacingTest, OnePauseAfterEachProductWorkedOnNoneAfterASkip) {
    writeSeconds("000003", "20240102", 1);
    // The price of -1 makes this product's build stop with an error, which still earns a pause.
    writeMinutes("000660", "20240102", {{"090000", "-1"}});
    writeSeconds("005930", "20240102", 2);
    // An empty store folder is enough for "resume" to skip 000003, so only two of the three
    // products pause.
    std::filesystem::create_directories(store("000003", "2024"));
    VexoConsole console;
    printed.taken();

    console.onCandleDB_Build({"resume", "2024"});

    const std::vector<std::string> lines = printed.lines();
    EXPECT_EQ(pauses, (std::vector<Paused>{{200'000'000ns, "Stopped by error"}, {200'000'000ns, lines.back()}}));
    EXPECT_TRUE(lines.back().starts_with("Success candle db with elapsed time: ")) << lines.back();
    EXPECT_EQ(console.countCandleMinunteDB("005930", "2024"), 2);
}

} // namespace
} // namespace vexo::testing
