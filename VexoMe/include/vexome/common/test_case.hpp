#pragma once

#include <concepts>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/text.hpp"

namespace vexo {

// A minimal test case for code that runs without a test framework. A subclass registers its
// test functions by name; runTests() calls those whose names begin with "test", in the order
// registered, each between setUp() and tearDown(), and prints "<name> begin" / "<name> end".
class VexoTestCase {
public:
    virtual ~VexoTestCase() = default;

    virtual void setUp() {}
    virtual void tearDown() {}
    virtual void runTests();

protected:
    void addTest(std::string name, std::function<void()> test);

private:
    std::vector<std::pair<std::string, std::function<void()>>> tests_;
};

namespace detail {

void writeAssertionFailure(std::string_view first, std::string_view second, std::string_view message);

template <class T>
std::string assertedForm(const T& value) {
    if constexpr (requires { printedForm(value); }) {
        return printedForm(value);
    } else {
        std::ostringstream text;
        text << value;
        return text.str();
    }
}

} // namespace detail

// Prints "Assertion failed: <a> is not equal to <b>. <message>" when the values differ; stops
// nothing.
template <class T>
    requires std::equality_comparable<T>
void assertEqual(const T& first, const T& second, std::string_view message) {
    if (first != second)
        detail::writeAssertionFailure(detail::assertedForm(first), detail::assertedForm(second), message);
}

} // namespace vexo
