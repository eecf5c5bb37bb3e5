#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "news/news_fixture.hpp"
#include "vexome/common/inner_string.hpp"
#include "vexome/news/headline_list.hpp"

namespace vexo::testing {
namespace {

using DomesticNews::NewsTitle;
using Numbers = std::vector<std::int64_t>;

TEST(InnerString, CutsBetweenTheFirstMarkersFromTheStart) {
    struct Case {
        std::string text, begin, end;
        std::size_t startAt;
        std::optional<std::pair<std::size_t, std::string>> expected;
    };
    const Case cases[] = {
        {"x<b>in</b>y", "<b>", "</b>", 0, {{10, "in"}}},
        {"<b></b>", "<b>", "</b>", 0, {{7, ""}}},
        {"<b>1</b><b>2</b>", "<b>", "</b>", 1, {{16, "2"}}},
        {"<b>1</b>", "<b>", "</b>", 8, std::nullopt},
        {"<b>1</b>", "<b>", "</b>", 99, std::nullopt},
        {"no begin </b>", "<b>", "</b>", 0, std::nullopt},
        {"<b> no end", "<b>", "</b>", 0, std::nullopt},
        // The end is looked for after the begin only.
        {"</b><b>x</b>", "<b>", "</b>", 0, {{12, "x"}}},
        // A begin that contains the end: the end is looked for after the whole begin.
        {"ab b", "ab", "b", 0, {{4, " "}}},
    };
    for (const Case& c : cases) {
        const auto cut = getInnerString(c.text, c.begin, c.end, c.startAt);
        ASSERT_EQ(cut.has_value(), c.expected.has_value()) << c.text;
        if (!cut) continue;
        EXPECT_EQ(cut->after, c.expected->first) << c.text;
        EXPECT_EQ(cut->text, c.expected->second) << c.text;
    }
}

TEST(ParsePages, NumbersInOrderThenTheNextGroup) {
    struct Case {
        std::vector<std::string> links;
        bool nextGroup;
        Numbers expected;
    };
    const Case cases[] = {
        {{"2", "3", "4", "5", "6", "7", "8", "9", "10"}, true, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
        {{"11", "12", "17"}, true, {11, 12, 17, 11}},
        {{"12", "20"}, true, {12, 20, 21}},
        {{"3", "2"}, false, {3, 2}},
        {{}, true, {}},
        {{}, false, {}},
        {{"이전", "+3", "-4", "", " 5", "5a", "+-6", "7"}, false, {3, -4, 7}},
        {{"9223372036854775808", "2"}, false, {2}},
        {{"9223372036854775807"}, true, {INT64_MAX, 9223372036854775801}},
    };
    for (const Case& c : cases) EXPECT_EQ(DomesticNews::parsePages(listPage({}, c.links, c.nextGroup)), c.expected);
}

TEST(ParsePages, OnlyANextGroupLinkAfterTheLastPageLinkCounts) {
    const std::string page = "<a class=\"next nclicks(fls.page)\">다음</a><a class=\"nclicks(fls.page)\">2</a>";
    EXPECT_EQ(DomesticNews::parsePages(page), Numbers{2});
}

TEST(PageNumbersLine, BracketedAndCommaSeparated) {
    EXPECT_EQ(DomesticNews::pageNumbersLine({}), "[]");
    EXPECT_EQ(DomesticNews::pageNumbersLine({2}), "[2]");
    EXPECT_EQ(DomesticNews::pageNumbersLine({2, 3, 11}), "[2, 3, 11]");
}

std::vector<std::string> titlesOf(const std::vector<NewsTitle>& headlines) {
    std::vector<std::string> titles;
    for (const auto& headline : headlines) titles.push_back(headline.title);
    return titles;
}

TEST(ParseHeadlines, ReferencesInTitleAndPressAreDecodedButNotInTheLink) {
    const auto headlines = DomesticNews::parseHeadlines(listPage({
        {"S&amp;P 500 &#8220;상승&#8221;", "AT&amp;T &#50672;합", "https://n.news.naver.com/a?x=1&amp;y=2"},
        {"plain", "연합뉴스", "https://n.news.naver.com/mnews/article/001/0014100002?sid=101"},
    }));
    ASSERT_EQ(headlines.size(), 2u);
    EXPECT_EQ(headlines[0].title, "S&P 500 \u201C상승\u201D");
    EXPECT_EQ(headlines[0].press, "AT&T 연합");
    EXPECT_EQ(headlines[0].url.text(), "https://n.news.naver.com/a?x=1&amp;y=2");
    EXPECT_EQ(headlines[1].url.text(), "https://n.news.naver.com/mnews/article/001/0014100002?sid=101");
}

TEST(ParseHeadlines, CuttingEndsAtTheFirstBrokenHeadline) {
    struct Case {
        std::string name;
        std::string page;
        std::vector<std::string> titles;
    };
    const std::string first = listPage({{"one", "p", "https://h/1"}});
    const std::string third = listPage({{"three", "p", "https://h/3"}});
    const Case cases[] = {
        {"a link that is no address", listPage({{"one", "p", "https://h/1"}, {"two", "p", "https://h/a b"},
                                                {"three", "p", "https://h/3"}}),
         {"one"}},
        {"a link with non-ASCII", listPage({{"one", "p", "https://h/1"}, {"two", "p", "https://h/기사"}}), {"one"}},
        {"an item without press", first + "<li ><a href=\"https://h/2\"class=\"nclicks(fls.list)\">two</a></li>", {"one"}},
        {"an item without link end", first + "<li ><a href=\"https://h/2\" class=\"x\">\"nclicks(fls.list)\">two</a>"
                                              "<span class=\"writing\">p</span>",
         {"one"}},
        {"no items", "<html>nothing here</html>", {}},
        {"an empty page", "", {}},
        {"two pages' items joined", first + third, {"one", "three"}},
    };
    for (const Case& c : cases) EXPECT_EQ(titlesOf(DomesticNews::parseHeadlines(c.page)), c.titles) << c.name;
}

} // namespace
} // namespace vexo::testing
