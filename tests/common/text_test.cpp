/*
 * Checks the text helpers: turning values into CSV cells, formatting numbers, quoting, escaping
 * control characters, printing errors, splitting, comparing lists and recognising index names.
 * Most tests run a table of inputs and expected texts. Where a helper also prints a warning, the
 * local render function returns the cell together with what went to standard output, so that both
 * are checked from a single call.
 */
#include "vexome/common/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

enum class Answer { yes, no, odd };
// The unnamed parameter only selects the overload by type. Being in the namespace of Answer lets
// valueToString find this function by argument-dependent lookup. The code "a,b" holds a comma on
// purpose, to show that codes are cleaned like other text.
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
    // Elements of a braced list are evaluated left to right, and the conversion has already run,
    // so the captured text holds whatever it printed.
    return {std::move(cell), testing::internal::GetCapturedStdout()};
}

TEST(TextComma, Detection) {
    EXPECT_TRUE(vexo::hasComma("1,234"));
    EXPECT_TRUE(vexo::hasComma(","));
    EXPECT_FALSE(vexo::hasComma("1234"));
    EXPECT_FALSE(vexo::hasComma(""));
}

// A cell gives one warning however many commas it holds: "a,b,,c" loses three and prints a single
// line, which shows the text as it was before the removal.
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
    // Unset before the checks, so the setting does not stay in the process for later tests.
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

// An empty optional becomes an empty cell. A filled one is converted like the value inside it,
// including the comma warning.
TEST(TextCell, OptionalValues) {
    EXPECT_EQ(vexo::valueToString(std::optional<std::string>()), "");
    EXPECT_EQ(vexo::valueToString(std::optional<std::string>("z")), "z");
    EXPECT_EQ(vexo::valueToString(std::optional<int>(7)), "7");
    EXPECT_EQ(render(std::optional<std::string>("1,0")).output, "There are comma in: 1,0\n");
}

TEST(TextCell, Integers) {
    // The eight-bit types are character types to a stream, so these two cases make sure that
    // numbers come out, not single characters.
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

// A finite value written without a fraction or exponent gets ".0", so 3 becomes "3.0" while 1e+16
// stays as it is. Infinities get no suffix, and the sign of negative zero is kept.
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
    // The exact text of a NaN is left open, since a sign or suffix may come with it. Only the word
    // and the absence of ".0" are required.
    EXPECT_NE(vexo::shortestText(std::nan("")).find("nan"), std::string::npos);
    EXPECT_EQ(vexo::shortestText(std::nan("")).find(".0"), std::string::npos);
}

TEST(TextNumbers, FloatsUseTheirOwnPrecision) {
    // Widened to double first, 0.1f would need many more digits to round-trip, about
    // 0.10000000149. The shortest text must therefore be sought in float precision.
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

TEST(TextControlsEscaped, ControlCharactersAndBytesOfNoSequenceAreEscapedAndTheRestStays) {
    using namespace std::string_view_literals;
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"삼성전자 KODEX 200선물인버스2X", "삼성전자 KODEX 200선물인버스2X"},
        {"a\tb", "a\tb"},
        {"\x1B[2J", "\\u001B[2J"},
        {"bell\a", "bell\\u0007"},
        {"a\0b"sv, "a\\u0000b"},
        {"name\nDONE true 999999", "name\\u000ADONE true 999999"},
        {"carriage\r", "carriage\\u000D"},
        {"\x01\x1F", "\\u0001\\u001F"},
        {"del\x7F", "del\\u007F"},
        {"\xC2\x80 \xC2\x85 \xC2\x9B \xC2\x9F", "\\u0080 \\u0085 \\u009B \\u009F"},
        // Neighbours of the C1 range are printable.
        {"\xC2\xA0 \xC2\xA9 \xC3\x85 \xE2\x80\x9B", "\xC2\xA0 \xC2\xA9 \xC3\x85 \xE2\x80\x9B"},
        // Each byte of no well-formed sequence is written as its value, and only that byte.
        {"\x9B" "31mX", "\\x9B31mX"},
        {"\x9B\xFF\xC2", "\\x9B\\xFF\\xC2"},
        {"\xC2" "A", "\\xC2" "A"},
        {"\xC2\xC2\x85", "\\xC2\\u0085"},
        {"lone \x80 continuation", "lone \\x80 continuation"},
        {"cut \xED\x95 off", "cut \\xED\\x95 off"},
        {"cut at the end \xED\x95", "cut at the end \\xED\\x95"},
        {"overlong \xC0\xAF \xE0\x80\xAF", "overlong \\xC0\\xAF \\xE0\\x80\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"beyond \xF4\x90\x80\x80", "beyond \\xF4\\x90\\x80\\x80"},
        {"\xF0\x9F\x98\x80 \xE2\x82\xAC", "\xF0\x9F\x98\x80 \xE2\x82\xAC"},
        // A backslash is text: an escape read back is not escaped again.
        {"\\u001B", "\\u001B"},
        {"\x1B\x1B\n", "\\u001B\\u001B\\u000A"},
    };
    for (const auto& [text, escaped] : cases) {
        SCOPED_TRACE(escaped);
        EXPECT_EQ(vexo::withControlsEscaped(text), escaped);
        // Escaping an escaped text must change nothing, so a value may pass through more than one
        // escaping step on its way to the output.
        EXPECT_EQ(vexo::withControlsEscaped(escaped), escaped);
        std::string appended = "kept ";
        // The appending form must leave the text already in the buffer alone and add the same
        // result as the returning form.
        vexo::appendWithControlsEscaped(appended, text);
        EXPECT_EQ(appended, "kept " + std::string(escaped));
    }
}

TEST(TextPrintError, OneStarredLineOnStandardError) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Each argument gets its own star, with a space between arguments. Numbers and booleans take
    // their cell form, so 2.0 keeps its fraction, and a call without arguments prints just the
    // line end.
    vexo::printError("a", 1);
    vexo::printError(std::string("cannot read"), 2.0, false);
    vexo::printError();
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(error, "*a *1\n*cannot read *2.0 *false\n\n");
}

// The line break inside the value is escaped too, so "forged" cannot begin a line of its own. The
// only real line end is the one printError adds.
TEST(TextPrintError, ControlCharactersOfAValueAreEscaped) {
    testing::internal::CaptureStderr();
    vexo::printError(std::string("index: 1, data/\x1B[31m\nforged\x9B.csv"), "삼성");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*index: 1, data/\\u001B[31m\\u000Aforged\\x9B.csv *삼성\n");
}

TEST(TextPieces, EmptyPiecesKeptOrLeftOut) {
    using Pieces = std::vector<std::string>;
    // Splitting on n separators gives n + 1 pieces, so an empty text still gives one empty piece
    // and "," gives two. The second list is the same split with the empty pieces dropped, which
    // can leave nothing.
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

// The comparison is one-sided: it walks the first list and reports the first element that the
// second lacks or has different at that position. Extra elements at the end of the second list are
// no difference, but extra ones in the first are.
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

// A name matches when it is eight bytes long, starts with "TPX-" in either case, and its last four
// bytes read as an integer, for which a sign is allowed but a space is not. The result is in upper
// case: "Tpx-+005" gives "TPX-+005".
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
