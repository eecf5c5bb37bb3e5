/*
 * Checks the small test-case base class: functions registered by name with addTest are run by
 * runTests, and assertEqual reports differences on standard output. Output is captured around each
 * step and compared whole, so even a stray space or line would fail.
 */
#include "vexome/common/test_case.hpp"

#include <gtest/gtest.h>

namespace {

// Registers four names to show which are run. Only those beginning with lower-case "test" are:
// testFirst and tested run, helper and Test_upper do not. The lambdas hold this, so they are valid
// only for the object that registered them.
class Recorded : public vexo::VexoTestCase {
public:
    Recorded() {
        addTest("testFirst", [this] { events.push_back("first"); });
        addTest("helper", [this] { events.push_back("helper"); });
        addTest("tested", [this] { events.push_back("tested"); });
        addTest("Test_upper", [this] { events.push_back("upper"); });
    }
    void setUp() override { events.push_back("setUp"); }
    void tearDown() override { events.push_back("tearDown"); }

    std::vector<std::string> events;
};

TEST(TestCaseInterface, RunsTestNamedFunctionsBetweenSetUpAndTearDown) {
    Recorded recorded;
    testing::internal::CaptureStdout();
    recorded.runTests();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "testFirst begin\ntestFirst end\ntested begin\ntested end\n");
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"setUp", "first", "tearDown", "setUp", "tested", "tearDown"}));
}

TEST(TestCaseInterface, DefaultSetUpAndTearDownDoNothing) {
    struct Plain : vexo::VexoTestCase {
        Plain() { addTest("testOnly", [this] { ++calls; }); }
        int calls = 0;
    } plain;
    testing::internal::CaptureStdout();
    plain.runTests();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "testOnly begin\ntestOnly end\n");
    EXPECT_EQ(plain.calls, 1);
}

TEST(TestCaseInterface, AssertEqualPrintsOnlyADifference) {
    testing::internal::CaptureStdout();
    vexo::assertEqual(1, 1, "same");
    vexo::assertEqual(std::string("a"), std::string("a"), "same");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    vexo::assertEqual(1, 2, "counts");
    vexo::assertEqual(std::string("x"), std::string("y"), "names");
    // An empty message still leaves the separating space after the full stop, and 3.0 keeps its
    // fraction.
    vexo::assertEqual(1.5, 3.0, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Assertion failed: 1 is not equal to 2. counts\n"
              "Assertion failed: x is not equal to y. names\n"
              "Assertion failed: 1.5 is not equal to 3.0. \n");
}

} // namespace
