/*
 * Checks the text-cutting steps behind the headline list without a server: cutting between two
 * markers, reading and printing page numbers, and turning items into headlines. Many pages come
 * from the fixture's listPage, so its markup and the parsers' markers have to agree. parsePages
 * skips a link it cannot read and goes on, while parseHeadlines stops at the first broken item and
 * keeps those before it. The last tests fix where an item without a link of its own takes one
 * from, and that this stays fast on large pages.
 */
#include <gtest/gtest.h>

#include <chrono>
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
        // The number is the offset in the whole text just past the end marker, where a next search
        // can go on. In "x<b>in</b>y" the end marker covers 6 to 9, so it is 10.
        std::optional<std::pair<std::size_t, std::string>> expected;
    };
    // A start at or beyond the end of the text (8 and 99 for eight characters) finds nothing and
    // does not throw. With a start of 1 the begin marker at 0 is passed over and the second pair
    // is cut.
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
    // With a next-group link, last / 10 * 10 + 1 is appended: 17 gives 11, 20 gives 21, and
    // INT64_MAX gives a number just below itself without overflowing. Links that are no whole
    // number, or too large for 64 bits, are skipped; one leading sign is allowed. The order is
    // kept as found, not sorted.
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
    // The next-group link comes first here. Were it counted, 2 / 10 * 10 + 1 would add a 1 after
    // the 2.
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
    // The press mixes a numeric reference with plain Hangul: &#50672; is 연. The link keeps its
    // &amp; as written.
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
    // A broken item hides good ones behind it, as with "three" after the bad "two". In the case
    // without a link end, a space stands between the closing quote and class=, and the link's end
    // is looked for without one.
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

// An item as the portal writes it, but without a link of its own: the item takes the first
// link after its start, wherever that is.
std::string itemWithoutLink(const std::string& title) {
    // A title is cut after the quoted nclicks text with its > and ends at </a>, so a span can
    // stand in for the anchor here.
    return "<li ><span class=\"nclicks(fls.list)\">" + title + "</a><span class=\"writing\">p</span></li>\n";
}

std::string link(const std::string& address) { return "<a href=\"" + address + "\"class=\"x\">"; }

std::vector<std::pair<std::string, std::string>> titlesAndLinks(const std::vector<NewsTitle>& headlines) {
    std::vector<std::pair<std::string, std::string>> cut;
    for (const auto& headline : headlines) cut.emplace_back(headline.title, headline.url.text());
    return cut;
}

TEST(ParseHeadlines, ItemsTakeTheFirstLinkAfterTheirStartHoweverFarAhead) {
    using Cut = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::string name;
        std::string page;
        Cut expected;
    };
    const std::string title = "\"nclicks(fls.list)\">";
    const std::string press = "class=\"writing\">";
    // Position decides, not nesting. In the third case item 1 gets the link of item 2, the first
    // one after its start. In the fourth both titles stand before the only item start and share
    // the link behind it. In the last two the shared link is unusable, so already the first item
    // is broken and nothing is returned.
    const Case cases[] = {
        {"one link after every item",
         itemWithoutLink("1") + itemWithoutLink("2") + itemWithoutLink("3") + link("https://h/shared"),
         {{"1", "https://h/shared"}, {"2", "https://h/shared"}, {"3", "https://h/shared"}}},
        {"several links after every item",
         itemWithoutLink("1") + itemWithoutLink("2") + link("https://h/a") + link("https://h/b"),
         {{"1", "https://h/a"}, {"2", "https://h/a"}}},
        {"an item's own link serves the item before it",
         itemWithoutLink("1") + listPage({{"2", "p", "https://h/2"}}) + itemWithoutLink("3") + link("https://h/3"),
         {{"1", "https://h/2"}, {"2", "https://h/2"}, {"3", "https://h/3"}}},
        {"titles before one item start far ahead",
         title + "1</a>" + press + "p</span>" + title + "2</a>" + press + "p</span><li >" + link("https://h/x"),
         {{"1", "https://h/x"}, {"2", "https://h/x"}}},
        {"a shared link that is no address", itemWithoutLink("1") + itemWithoutLink("2") + link("https://h/a b"), {}},
        {"a shared link without its end", itemWithoutLink("1") + itemWithoutLink("2") + "<a href=\"https://h/x", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(titlesAndLinks(DomesticNews::parseHeadlines(c.page)), c.expected) << c.name;
}

TEST(ParseHeadlines, ALargePageOfLinksFarAheadIsCutInOnePass) {
    struct Case {
        std::string name;
        std::size_t linkBytes;
        std::size_t pageBytes;
    };
    // Each took tens of seconds when every item searched for and read the shared link again.
    const Case cases[] = {{"a short link after 4 MiB of items", 40, std::size_t{4} << 20},
                          {"one long link sharing 1 MiB with the items", std::size_t{512} << 10, std::size_t{1} << 20}};
    for (const Case& c : cases) {
        std::string address = "https://h/";
        // Fills up to exactly linkBytes with a letter that is valid in an address; both sizes are
        // above the ten characters already there, so nothing is cut off.
        address.resize(c.linkBytes, 'a');
        std::string page;
        std::size_t items = 0;
        // An item takes about 80 bytes, so 4 MiB holds roughly fifty thousand, all waiting for the
        // one link at the very end.
        for (; page.size() + c.linkBytes < c.pageBytes; ++items) page += itemWithoutLink(std::to_string(items));
        page += link(address);
        const auto start = std::chrono::steady_clock::now();
        const auto headlines = DomesticNews::parseHeadlines(page);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
        // Has to stop the test on a mismatch: front and back below need a list that is not empty.
        ASSERT_EQ(headlines.size(), items) << c.name;
        EXPECT_EQ(headlines.back().title, std::to_string(items - 1)) << c.name;
        EXPECT_EQ(headlines.front().url.text(), address) << c.name;
        EXPECT_EQ(headlines.back().url, headlines.front().url) << c.name;
    }
}

} // namespace
} // namespace vexo::testing
