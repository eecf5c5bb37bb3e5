#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "news/news_fixture.hpp"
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

ListItem item(const std::string& title) { return {title, "연합뉴스", "https://n.news.naver.com/mnews/article/001/" + title}; }

class CollectList : public NewsServers {};

TEST_F(CollectList, WalksThePagesTheLinksAnnounceAndPausesAfterEach) {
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
    EXPECT_EQ(listRequests().size(), 11u);
}

TEST_F(CollectList, ThePauseIsOneSecondDividedByTheRate) {
    const std::pair<std::uint64_t, std::chrono::nanoseconds> cases[] = {
        {3, 333'333'333ns}, {1'000'000'000, 1ns}, {1'000'000'001, 0ns}, {UINT64_MAX, 0ns}};
    for (const auto& [tps, pause] : cases) {
        const std::size_t before = pauses().size();
        collectList(august1(), tps);
        ASSERT_EQ(pauses().size(), before + 1) << tps;
        EXPECT_EQ(pauses().back(), pause) << tps;
    }
}

TEST_F(CollectList, ARateOfZeroIsRefusedBeforeAnyRequest) {
    EXPECT_THROW(collectList(august1(), 0), InvalidRateError);
    EXPECT_EQ(portal.requestCount(), 0u);
}

TEST_F(CollectList, AFailedPageEndsTheWalkWithItsError) {
    ScriptedAnswer dropped;
    dropped.dropConnection = true;
    listPages({{1, htmlAnswer(listPage({item("p1")}, {"2"}))}, {2, dropped}});
    EXPECT_THROW(collectList(august1(), 1), TransportError);
    EXPECT_EQ(listRequests().size(), 2u);
}

TEST_F(CollectList, AnErrorPageIsTextLikeAnyOther) {
    listPages({{1, ScriptedAnswer{500, "<html>error</html>", "text/html"}}});
    EXPECT_TRUE(collectList(august1(), 1).empty());
}

} // namespace
} // namespace vexo::testing
