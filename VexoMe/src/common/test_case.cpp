/*
 * Keeps named test functions in the order they were added and runs those whose name starts with
 * "test", with setUp before and tearDown after, and a printed line on either side of the test
 * itself.
 */
#include "vexome/common/test_case.hpp"

#include "vexome/common/output.hpp"

namespace vexo {

void VexoTestCase::addTest(std::string name, std::function<void()> test) {
    tests_.emplace_back(std::move(name), std::move(test));
}

void VexoTestCase::runTests() {
    for (const auto& [name, test] : tests_) {
        // A skipped entry gets no setUp, tearDown or output.
        if (!name.starts_with("test") || !test) continue;
        setUp();
        printLine(name + " begin");
        test();
        printLine(name + " end");
        tearDown();
    }
}

namespace detail {

void writeAssertionFailure(std::string_view first, std::string_view second, std::string_view message) {
    printLine("Assertion failed: " + std::string(first) + " is not equal to " + std::string(second) + ". " +
              std::string(message));
}

} // namespace detail

} // namespace vexo
