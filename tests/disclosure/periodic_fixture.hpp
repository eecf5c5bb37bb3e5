#pragma once

// Checks shared by the periodic-report tests: a decoded answer against rows written out by hand.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/common/errors.hpp"
#include "vexome/common/record.hpp"

namespace vexo::testing {

// Decodes a whole answer from its text (a JSON value would pick the other overload).
template <class Result>
Result decodeText(std::string_view answer) {
    return decodeJson<Result>(answer);
}

// Field by field: the printed form names every field, so a mismatch shows which one.
template <class Item>
void expectRows(const std::vector<Item>& actual, const std::vector<Item>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t row = 0; row < actual.size(); ++row) {
        EXPECT_EQ(describe(actual[row]), describe(expected[row])) << "row " << row;
        EXPECT_TRUE(actual[row] == expected[row]) << "row " << row;
    }
}

template <class Result>
void expectResult(const Result& result, const std::vector<typename Result::Item>& expected) {
    EXPECT_EQ(result.status, "000");
    EXPECT_EQ(result.message, "정상");
    ASSERT_TRUE(result.list);
    expectRows(*result.list, expected);
}

// The answer decodes into exactly these rows, and so does the answer written back from them.
template <class Result>
void expectAnswerRows(std::string_view answer, const std::vector<typename Result::Item>& expected) {
    const auto result = decodeText<Result>(answer);
    {
        SCOPED_TRACE("as decoded");
        expectResult(result, expected);
    }
    SCOPED_TRACE("encoded and decoded again");
    expectResult(decodeText<Result>(encodeJson(result).dump()), expected);
}

// The key path of the decoding failure, or "decoded" when the answer decodes.
template <class Result>
std::string decodingFailurePath(std::string_view answer) {
    try {
        (void)decodeText<Result>(answer);
        return "decoded";
    } catch (const DecodingError& error) {
        return error.path();
    }
}

// An answer of the common shape around the given rows (a JSON array's inside).
inline std::string answerWithRows(std::string_view rows) {
    return std::string(R"({"status":"000","message":"정상","list":[)") + std::string(rows) + "]}";
}

} // namespace vexo::testing
