#include "vexome/common/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

enum class Answer { yes, no, odd };
constexpr auto codeTable(Answer) {
    return vexo::makeCodeTable<Answer>("Answer", {{Answer::yes, "yes", "Y"}, {Answer::no, "no", "N"}, {Answer::odd, "odd", "a,b"}});
}

struct Rendered {
    std::string cell;
    std::string output;
};

template <class T>
Rendered render(const T& value) {
    testing::internal::CaptureStdout();
    std::string cell = vexo::valueToString(value);
    return {std::move(cell), testing::internal::GetCapturedStdout()};
}

TEST(TextComma, Detection) {
    EXPECT_TRUE(vexo::hasComma("1,234"));
    EXPECT_TRUE(vexo::hasComma(","));
    EXPECT_FALSE(vexo::hasComma("1234"));
    EXPECT_FALSE(vexo::hasComma(""));
}

TEST(TextCell, CommaIsRemovedWithOneWarningLine) {
    const Rendered one = render(std::string("1,234"));
    EXPECT_EQ(one.cell, "1234");
    EXPECT_EQ(one.output, "There are comma in: 1,234\n");

    const Rendered many = render("a,b,,c");
    EXPECT_EQ(many.cell, "abc");
    EXPECT_EQ(many.output, "There are comma in: a,b,,c\n");
}

TEST(TextCell, CommaSettingChangesNothing) {
    setenv("VEXO_ASSERT_COMMA_CSV_DATA", "1", 1);
    const Rendered rendered = render("x,y");
    unsetenv("VEXO_ASSERT_COMMA_CSV_DATA");
    EXPECT_EQ(rendered.cell, "xy");
    EXPECT_EQ(rendered.output, "There are comma in: x,y\n");
}

TEST(TextCell, LineEndsAreRemovedSilently) {
    const Rendered rendered = render("a\r\nb\nc");
    EXPECT_EQ(rendered.cell, "abc");
    EXPECT_EQ(rendered.output, "");
}

TEST(TextCell, PlainTextIsUnchangedAndQuiet) {
    const Rendered rendered = render(std::string_view("삼성전자 \"우\""));
    EXPECT_EQ(rendered.cell, "삼성전자 \"우\"");
    EXPECT_EQ(rendered.output, "");
}

TEST(TextCell, OptionalValues) {
    EXPECT_EQ(vexo::valueToString(std::optional<std::string>()), "");
    EXPECT_EQ(vexo::valueToString(std::optional<std::string>("z")), "z");
    EXPECT_EQ(vexo::valueToString(std::optional<int>(7)), "7");
    EXPECT_EQ(render(std::optional<std::string>("1,0")).output, "There are comma in: 1,0\n");
}

TEST(TextCell, Integers) {
    EXPECT_EQ(vexo::valueToString(std::int8_t{-5}), "-5");
    EXPECT_EQ(vexo::valueToString(std::uint8_t{200}), "200");
    EXPECT_EQ(vexo::valueToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(vexo::valueToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(vexo::valueToString(true), "true");
}

TEST(TextCell, CodedEnumerationsGiveTheirCode) {
    EXPECT_EQ(vexo::valueToString(Answer::yes), "Y");
    EXPECT_EQ(vexo::valueToString(std::optional<Answer>(Answer::no)), "N");
    const Rendered odd = render(Answer::odd);
    EXPECT_EQ(odd.cell, "ab");
    EXPECT_EQ(odd.output, "There are comma in: a,b\n");
}

TEST(TextNumbers, ShortestRoundTripKeepsAFraction) {
    const std::pair<double, const char*> doubles[] = {
        {3.0, "3.0"},         {0.1, "0.1"},       {-2.5, "-2.5"},  {0.0, "0.0"},
        {-0.0, "-0.0"},       {123456.0, "123456.0"}, {1e16, "1e+16"}, {1e-7, "1e-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& [value, text] : doubles) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::shortestText(value), text);
        EXPECT_EQ(vexo::valueToString(value), text);
    }
    EXPECT_NE(vexo::shortestText(std::nan("")).find("nan"), std::string::npos);
    EXPECT_EQ(vexo::shortestText(std::nan("")).find(".0"), std::string::npos);
}

TEST(TextNumbers, FloatsUseTheirOwnPrecision) {
    EXPECT_EQ(vexo::shortestText(0.1f), "0.1");
    EXPECT_EQ(vexo::shortestText(3.0f), "3.0");
    EXPECT_EQ(vexo::valueToString(16777216.0f), "16777216.0");
    EXPECT_EQ(vexo::valueToString(1.5f), "1.5");
}

TEST(TextQuoted, EscapesLikeALiteral) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {"한글", "\"한글\""},
    };
    for (const auto& [text, literal] : cases) {
        SCOPED_TRACE(literal);
        EXPECT_EQ(vexo::quoted(text), literal);
    }
}

TEST(TextPrintError, OneStarredLineOnStandardError) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    vexo::printError("a", 1);
    vexo::printError(std::string("cannot read"), 2.0, false);
    vexo::printError();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(error, "*a *1\n*cannot read *2.0 *false\n\n");
}

TEST(TextPieces, EmptyPiecesKeptOrLeftOut) {
    using Pieces = std::vector<std::string>;
    struct Case {
        std::string_view text;
        Pieces kept;
        Pieces nonEmpty;
    };
    const Case cases[] = {
        {"", {""}, {}},
        {",", {"", ""}, {}},
        {"a", {"a"}, {"a"}},
        {"a,b", {"a", "b"}, {"a", "b"}},
        {"a,,b", {"a", "", "b"}, {"a", "b"}},
        {",a,b,", {"", "a", "b", ""}, {"a", "b"}},
        {"\xEC\x82\xBC,\xEC\x84\xB1", {"\xEC\x82\xBC", "\xEC\x84\xB1"}, {"\xEC\x82\xBC", "\xEC\x84\xB1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vexo::splitPieces(c.text, ','), c.kept) << c.text;
        EXPECT_EQ(vexo::nonEmptyPieces(c.text, ','), c.nonEmpty) << c.text;
    }
}

TEST(TextDiff, FirstDifferingPosition) {
    using List = std::vector<std::string>;
    EXPECT_FALSE(vexo::getDiff(List{}, List{"a"}));
    EXPECT_FALSE(vexo::getDiff(List{"a", "b"}, List{"a", "b"}));
    EXPECT_FALSE(vexo::getDiff(List{"a", "b"}, List{"a", "b", "c"}));

    const auto longer = vexo::getDiff(List{"a", "b", "c"}, List{"a", "b"});
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->index, 2u);
    EXPECT_EQ(longer->text, "c");

    const auto changed = vexo::getDiff(List{"a", "x", "c"}, List{"a", "b", "c"});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->index, 1u);
    EXPECT_EQ(changed->text, "x");

    const auto first = vexo::getDiff(List{"a"}, List{});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->index, 0u);
}

TEST(TextTpx, IndexNames) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"tpx-0005", "TPX-0005"},
        {"TPX-1234", "TPX-1234"},
        {"Tpx-+005", "TPX-+005"},
        {"TPX--123", "TPX--123"},
        {"TPX-00005", std::nullopt},  // nine bytes
        {"TPX-005", std::nullopt},
        {"TPX-abcd", std::nullopt},
        {"TPX-00a5", std::nullopt},
        {"TPX-+", std::nullopt},
        {"TPX- 005", std::nullopt},
        {"TPX_0005", std::nullopt},
        {"KOSPI200", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(vexo::tpxIndex(text), expected);
    }
}

} // namespace
