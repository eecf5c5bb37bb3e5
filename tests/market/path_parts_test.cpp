/*
 * Checks the test that texts must pass before they become part of a file path, both as a yes-or-no
 * question and as a call that throws.
 */
#include <gtest/gtest.h>

#include "vexome/common/path_parts.hpp"

namespace vexo {
namespace {

TEST(PathParts, OnlyLettersAndDigitsAndForDatesOnlyDigits) {
    struct Example {
        std::string value;
        PathPart kind;
        bool accepted;
    };
    // Hangul is refused, so letters means ASCII letters. The explicit length 4 keeps the zero byte
    // inside the string, and the literal is split because "\01" would read as a single octal
    // escape.
    const std::vector<Example> cases{
        {"005930", PathPart::productNo, true},  {"0001A0", PathPart::productNo, true},
        {"KR7005930003", PathPart::isin, true}, {"1001", PathPart::indexCode, true},
        {"20240102", PathPart::date, true},     {"", PathPart::productNo, false},
        {"..", PathPart::productNo, false},     {"00/5930", PathPart::productNo, false},
        {"005930 ", PathPart::productNo, false}, {"a\\b", PathPart::isin, false},
        {"삼성", PathPart::productNo, false},    {std::string("00\0" "1", 4), PathPart::indexCode, false},
        {"2024010A", PathPart::date, false},    {"2024-01-02", PathPart::date, false},
        {"", PathPart::date, false},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(isPathPart(example.value, example.kind), example.accepted) << example.value;
        if (example.accepted) {
            // Equal addresses show that the argument itself is handed back, not a copy, so the
            // result lives only as long as the value passed in.
            EXPECT_EQ(&requirePathPart(example.value, example.kind), &example.value);
        } else {
            EXPECT_THROW(requirePathPart(example.value, example.kind), InvalidPathPartError) << example.value;
        }
    }
}

TEST(PathParts, ErrorNamesTheKindAndTheValue) {
    try {
        requirePathPart("../etc", PathPart::productNo);
        ADD_FAILURE() << "accepted";
    } catch (const InvalidPathPartError& error) {
        EXPECT_EQ(error.text(), R"(invalidPathPart("product number", "../etc"))");
        EXPECT_EQ(error.value(), "../etc");
        EXPECT_EQ(error.kind(), PathPart::productNo);
    }
    // Caught through the base type, where errorText() must still give the full text.
    try {
        requirePathPart("2024/01", PathPart::date);
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(errorText(error), R"(invalidPathPart("date", "2024/01"))");
    }
}

} // namespace
} // namespace vexo
