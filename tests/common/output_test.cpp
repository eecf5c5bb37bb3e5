/*
 * Checks where printed lines go and in what form. While a CollectedLines object lives, it receives
 * the library's lines; without one they go to standard output. Control characters are escaped on
 * both ways, and lines printed from several threads must not mix.
 */
#include "vexome/common/output.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/output_capture.hpp"
#include "vexome/common/test_case.hpp"
#include "vexome/common/text.hpp"

namespace {

using vexo::testing::CollectedLines;

TEST(OutputSink, ReplacedSinkTakesTheLibraryLinesAndStandardOutputNone) {
    testing::internal::CaptureStdout();
    std::vector<std::string> taken;
    {
        CollectedLines collected;
        (void)vexo::valueToString("a,b");
        vexo::assertEqual(1, 2, "counts");
        vexo::printLine("plain");
        // The lines are copied out because the collector ends with this block; the later "after"
        // shows that standard output is in use again.
        taken = collected.lines();
    }
    vexo::printLine("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "after\n");
    EXPECT_EQ(taken, (std::vector<std::string>{"There are comma in: a,b", "Assertion failed: 1 is not equal to 2. counts",
                                               "plain"}));
}

TEST(OutputSink, ControlCharactersAreEscapedOnceForTheSinkAndForStandardOutput) {
    const std::string line = "\x1B]0;title\x07 \xC2\x9B name\nDONE true 999999\r\tend";
    const std::string escaped = "\\u001B]0;title\\u0007 \\u009B name\\u000ADONE true 999999\\u000D\tend";
    std::vector<std::string> taken;
    {
        CollectedLines collected;
        vexo::printLine(line);
        taken = collected.lines();
    }
    EXPECT_EQ(taken, std::vector<std::string>{escaped});
    testing::internal::CaptureStdout();
    vexo::printLine(line);
    vexo::printLine("삼성전자\t71,500");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), escaped + "\n" + "삼성전자\t71,500\n");
}

TEST(OutputSink, ConcurrentLinesReachStandardOutputWhole) {
    constexpr int writers = 4;
    constexpr int linesEach = 200;
    testing::internal::CaptureStdout();
    {
        // The jthreads join when this block ends, so all 800 lines are printed before the capture
        // is read.
        std::vector<std::jthread> threads;
        for (int writer = 0; writer < writers; ++writer)
            threads.emplace_back([writer] {
                const std::string line = "writer " + std::to_string(writer) + " " + std::string(60, 'x');
                for (int i = 0; i < linesEach; ++i) vexo::printLine(line);
            });
    }
    std::istringstream printed(testing::internal::GetCapturedStdout());
    std::map<std::string, int> counts;
    for (std::string line; std::getline(printed, line);) ++counts[line];
    // A torn or mixed line would add another key to the map. Each whole line has 9 + 60 = 69
    // characters, which relies on one-digit writer numbers.
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(writers));
    for (const auto& [line, count] : counts) {
        EXPECT_EQ(line.size(), std::string("writer 0 ").size() + 60) << line;
        EXPECT_EQ(count, linesEach) << line;
    }
}

} // namespace
