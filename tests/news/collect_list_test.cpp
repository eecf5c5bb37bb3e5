/*
 * Runs collectList against the loopback portal of NewsServers and checks which pages it asks for,
 * what it returns and prints, and how long it pauses. The walk starts at page 1 and goes on while
 * the links seen so far announce a later page. It ends early on a page whose headlines were all
 * met before, at the page limit or on a transport error. Requests, lines and pauses pile up within
 * one test, so tests with several cases clear them or compare against an earlier count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "news/news_fixture.hpp"
#include "support/scoped_replacement.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/news/headline_list.hpp"
#include "vexome/news/news_requests.hpp"

namespace vexo::testing {
namespace {

using namespace std::chrono_literals;
using namespace DomesticNews;
using Pauses = std::vector<std::chrono::nanoseconds>;

Date august1() { return *yyyyMMdd_toDate("20230801"); }

std::vector<std::string> titlesOf(const std::vector<NewsTitle>& headlines) {
    std::vector<std::string> titles;
    for (const auto& headline : headlines) titles.push_back(headline.title);
    return titles;
}

// A request without a page item shows up as "?", so it fails the comparison instead of going
// unnoticed.
std::vector<std::string> pagesAsked(const std::vector<RecordedRequest>& requests) {
    std::vector<std::string> pages;
    for (const auto& request : requests) pages.push_back(request.queryItem("page").value_or("?"));
    return pages;
}

// The page-number lines among the printed ones (the others are trace lines).
std::vector<std::string> pageLines(const std::vector<std::string>& printed) {
    std::vector<std::string> lines;
    for (const auto& line : printed)
        if (line.starts_with("[")) lines.push_back(line);
    return lines;
}

// The link is made from the title, so two calls with the same title agree in title, press and
// link, which the walk treats as the same headline.
ListItem item(const std::string& title) { return {title, "연합뉴스", "https://n.news.naver.com/mnews/article/001/" + title}; }

class CollectList : public NewsServers {};

TEST_F(CollectList, WalksThePagesTheLinksAnnounceAndPausesAfterEach) {
    // Page 3 lists a1 again but also the new c1, so it is no repeat, and a1 appears twice in the
    // result. The links back to pages 1 and 2 cause no second request.
    listPages({
        {1, htmlAnswer(listPage({item("a1"), item("a2")}, {"2", "3"}))},
        {2, htmlAnswer(listPage({item("b1")}, {"1", "3"}))},
        {3, htmlAnswer(listPage({item("c1"), item("a1")}, {"1", "2"}))},
    });
    const auto headlines = collectList(august1(), 1);
    EXPECT_EQ(titlesOf(headlines), (std::vector<std::string>{"a1", "a2", "b1", "c1", "a1"}));
    EXPECT_EQ(pagesAsked(listRequests()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(pageLines(printed()), (std::vector<std::string>{"[2, 3]", "[1, 3]", "[1, 2]"}));
    EXPECT_EQ(pauses(), (Pauses{1s, 1s, 1s}));
    // Each page's trace line comes before its numbers.
    const auto lines = printed();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].starts_with("REQUEST GET " + portal.baseUrl() + "/main/list.naver?date=20230801&"));
    EXPECT_EQ(lines[1], "[2, 3]");
}

TEST_F(CollectList, TheWalkFollowsTheNextGroupAndNeverShrinks) {
    std::map<std::int64_t, ScriptedAnswer> pages;
    // The next group starts at the last linked page / 10 * 10 + 1 in whole numbers: for 10 that is
    // 11, so page 11 is announced already here.
    pages[1] = htmlAnswer(listPage({item("p1")}, {"2", "3", "4", "5", "6", "7", "8", "9", "10"}, true));
    for (std::int64_t page = 2; page <= 10; ++page)
        pages[page] = htmlAnswer(listPage({item("p" + std::to_string(page))}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, true));
    // The last page of the day links back only.
    pages[11] = htmlAnswer(listPage({item("p11")}, {"1", "2"}));
    listPages(pages);
    const auto headlines = collectList(august1(), 1);
    EXPECT_EQ(headlines.size(), 11u);
    const auto lines = pageLines(printed());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "[2, 3, 4, 5, 6, 7, 8, 9, 10, 11]");
    // Page 10 links up to 9 only, and 9 / 10 * 10 + 1 gives 1. The walk still goes on to 11,
    // because the highest page announced so far is kept.
    EXPECT_EQ(lines[9], "[1, 2, 3, 4, 5, 6, 7, 8, 9, 1]");
    EXPECT_EQ(pagesAsked(listRequests()).back(), "11");
}

TEST_F(CollectList, APageWithoutLinksEndsTheWalkAfterPageOne) {
    listPages({{1, htmlAnswer(listPage({item("only")}))}, {2, htmlAnswer(listPage({item("never")}))}});
    EXPECT_EQ(titlesOf(collectList(august1(), 1)), std::vector<std::string>{"only"});
    EXPECT_EQ(pageLines(printed()), std::vector<std::string>{"[]"});
    EXPECT_EQ(listRequests().size(), 1u);
}

TEST_F(CollectList, ANextGroupLinkAloneAddsNothing) {
    // The next group is worked out from the last page link. With no such link there is nothing to
    // work from, and page 1 stays the last.
    listPages({{1, htmlAnswer(listPage({item("only")}, {}, true))}});
    collectList(august1(), 1);
    EXPECT_EQ(pageLines(printed()), std::vector<std::string>{"[]"});
    EXPECT_EQ(listRequests().size(), 1u);
}

TEST_F(CollectList, ABogusPageLinkRaisesTheLastPageByOneGroupAtMost) {
    listPages({{1, htmlAnswer(listPage({item("p1")}, {"2", "9223372036854775807"}))}});
    collectList(august1(), 1);
    // Printed as found, but the walk ends after page 11: the later pages announce nothing.
    EXPECT_EQ(pageLines(printed()).front(), "[2, 9223372036854775807]");
    // From page 1 the last page may rise by 10 at most, hence 11. Pages 2 to 11 are not scripted
    // and answer empty, which does not count as a repeat and so does not end the walk earlier.
    EXPECT_EQ(listRequests().size(), 11u);
}

TEST_F(CollectList, ThePauseIsOneSecondDividedByTheRate) {
    // Whole nanoseconds, rounded down: 1,000,000,000 / 3 is 333,333,333, and a rate above one
    // billion leaves 0.
    const std::pair<std::uint64_t, std::chrono::nanoseconds> cases[] = {
        {3, 333'333'333ns}, {1'000'000'000, 1ns}, {1'000'000'001, 0ns}, {UINT64_MAX, 0ns}};
    for (const auto& [tps, pause] : cases) {
        // No pages are scripted, so each call gets one empty page without links and adds exactly
        // one pause, even when its length is 0.
        const std::size_t before = pauses().size();
        collectList(august1(), tps);
        ASSERT_EQ(pauses().size(), before + 1) << tps;
        EXPECT_EQ(pauses().back(), pause) << tps;
    }
}

TEST_F(CollectList, ARateOfZeroIsRefusedBeforeAnyRequest) {
    EXPECT_THROW(collectList(august1(), 0), InvalidRateError);
    // Counts requests to any path, not just list pages. The rate is a divisor, so zero has to be
    // turned down first.
    EXPECT_EQ(portal.requestCount(), 0u);
}

TEST_F(CollectList, AFailedPageEndsTheWalkWithItsError) {
    ScriptedAnswer dropped;
    dropped.dropConnection = true;
    listPages({{1, htmlAnswer(listPage({item("p1")}, {"2"}))}, {2, dropped}});
    EXPECT_THROW(collectList(august1(), 1), TransportError);
    // Page 2 was asked for once and not tried again; the headlines of page 1 are lost with the
    // exception.
    EXPECT_EQ(listRequests().size(), 2u);
}

TEST_F(CollectList, AnErrorPageIsTextLikeAnyOther) {
    listPages({{1, ScriptedAnswer{500, "<html>error</html>", "text/html"}}});
    EXPECT_TRUE(collectList(august1(), 1).empty());
}

// Page limits set by a test, put back when it ends.
using PageLimit = ScopedReplacement<std::int64_t, &replacePageLimit>;

// A portal without end: page n links pages n-4 to n+10 and the next group, and lists two
// headlines of its own, or the same two on every page.
ScriptedAnswer endlessPage(std::int64_t page, bool ownHeadlines) {
    std::vector<std::string> links;
    // Page 1 links 2 to 11, and page 6 links 2 to 16 without itself, so a later page is announced
    // wherever the walk stands.
    for (std::int64_t n = std::max<std::int64_t>(1, page - 4); n <= page + 10; ++n)
        if (n != page) links.push_back(std::to_string(n));
    const std::string name = ownHeadlines ? "p" + std::to_string(page) : "same";
    return htmlAnswer(listPage({item(name + "-1"), item(name + "-2")}, links, true));
}

std::size_t limitLines(const std::vector<std::string>& printed) {
    return static_cast<std::size_t>(
        std::count_if(printed.begin(), printed.end(), [](const std::string& line) { return line.starts_with("Stopped"); }));
}

TEST_F(CollectList, AnEndlessWalkEndsAtThePageLimitWithOneLine) {
    const PageLimit limit(12);
    listPages({}, [](std::int64_t page) { return endlessPage(page, true); });
    const auto headlines = collectList(august1(), 1);
    EXPECT_EQ(headlines.size(), 24u);
    EXPECT_EQ(titlesOf(headlines).back(), "p12-2");
    EXPECT_EQ(listRequests().size(), 12u);
    EXPECT_EQ(pauses().size(), 12u);
    EXPECT_EQ(printed().back(), "Stopped after 12 pages: more than a day's list holds");
    EXPECT_EQ(limitLines(printed()), 1u);
    EXPECT_EQ(pageLimitLine(defaultPageLimit), "Stopped after 1000 pages: more than a day's list holds");
}

TEST_F(CollectList, ThePageLimitEndsOnlyAWalkThatWouldGoOn) {
    struct Case {
        std::string name;
        std::vector<std::string> linksOfPage3;
        std::size_t limitLines;
    };
    // Both walks read exactly three pages under a limit of 3. Only the second has a page left to
    // ask for, so only it prints the line.
    const Case cases[] = {{"page 3 is the last", {"1", "2"}, 0}, {"page 3 announces page 4", {"1", "2", "4"}, 1}};
    for (const Case& c : cases) {
        const PageLimit limit(3);
        portal.clearRequests();
        // Requests are cleared between cases but printed lines are not, so only those added after
        // this point are counted.
        const std::size_t before = printed().size();
        listPages({{1, htmlAnswer(listPage({item("a")}, {"2", "3"}))},
                   {2, htmlAnswer(listPage({item("b")}, {"1", "3"}))},
                   {3, htmlAnswer(listPage({item("c")}, c.linksOfPage3))}});
        EXPECT_EQ(titlesOf(collectList(august1(), 1)), (std::vector<std::string>{"a", "b", "c"})) << c.name;
        EXPECT_EQ(listRequests().size(), 3u) << c.name;
        const auto lines = printed();
        EXPECT_EQ(limitLines({lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()}), c.limitLines) << c.name;
    }
}

TEST_F(CollectList, APageWhoseHeadlinesWereAllMetBeforeEndsTheWalk) {
    struct Case {
        std::string name;
        std::map<std::int64_t, ScriptedAnswer> pages;
        std::vector<std::string> asked;
    };
    const ListItem a = item("a"), b = item("b"), c = item("c");
    // Same title, but one other part differs. Title, press and link must all match for a headline
    // to count as met.
    const ListItem aOtherLink{"a", a.press, a.link + "?again"};
    const ListItem aOtherPress{"a", "한국경제", a.link};
    // Announces pages up to 5, so a walk that ends at page 3 was ended by the repeat and not by
    // running out of pages.
    const std::vector<std::string> onward{"1", "2", "3", "4", "5"};
    // With another link, another press or a partly met page, page 3 is not scripted: that it is
    // asked for at all shows page 2 was no repeat. The empty page guards against reading "no
    // headlines" as "all headlines met".
    const Case cases[] = {
        {"met on two earlier pages, in another order",
         {{1, htmlAnswer(listPage({a, b}, onward))}, {2, htmlAnswer(listPage({c}, onward))},
          {3, htmlAnswer(listPage({c, a}, onward))}},
         {"1", "2", "3"}},
        {"the page past the last repeats it",
         {{1, htmlAnswer(listPage({a}, {"2"}))}, {2, htmlAnswer(listPage({b, c}, {"1", "3", "4"}))},
          {3, htmlAnswer(listPage({b, c}, {"1", "3", "4"}))}},
         {"1", "2", "3"}},
        {"another link is another headline",
         {{1, htmlAnswer(listPage({a}, {"2", "3"}))}, {2, htmlAnswer(listPage({aOtherLink}, {"1", "3"}))}},
         {"1", "2", "3"}},
        {"another press is another headline",
         {{1, htmlAnswer(listPage({a}, {"2", "3"}))}, {2, htmlAnswer(listPage({aOtherPress}, {"1", "3"}))}},
         {"1", "2", "3"}},
        {"a page partly met goes on",
         {{1, htmlAnswer(listPage({a}, {"2", "3"}))}, {2, htmlAnswer(listPage({a, b}, {"1", "3"}))}},
         {"1", "2", "3"}},
        {"an empty page is no repeat",
         {{1, htmlAnswer(listPage({a}, {"2", "3"}))}, {2, htmlAnswer(listPage({}, {"1", "3"}))},
          {3, htmlAnswer(listPage({a}, onward))}},
         {"1", "2", "3"}},
        {"a headline twice on one page is not met before",
         {{1, htmlAnswer(listPage({a, a}, {"2"}))}, {2, htmlAnswer(listPage({b}, {"1"}))}},
         {"1", "2"}},
    };
    for (const Case& c : cases) {
        portal.clearRequests();
        listPages(c.pages);
        collectList(august1(), 1);
        EXPECT_EQ(pagesAsked(listRequests()), c.asked) << c.name;
    }
    EXPECT_EQ(limitLines(printed()), 0u);
}

TEST_F(CollectList, AnEndlessPortalRepeatingItsHeadlinesStopsAfterPageTwo) {
    // Page 2 brings only same-1 and same-2 again and ends the walk, although it announces pages up
    // to 12. It is still paused after.
    listPages({}, [](std::int64_t page) { return endlessPage(page, false); });
    // The repeated page is kept like any other: headlines are never taken out.
    EXPECT_EQ(titlesOf(collectList(august1(), 1)), (std::vector<std::string>{"same-1", "same-2", "same-1", "same-2"}));
    EXPECT_EQ(pagesAsked(listRequests()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(pauses().size(), 2u);
    EXPECT_EQ(limitLines(printed()), 0u);
}

} // namespace
} // namespace vexo::testing
