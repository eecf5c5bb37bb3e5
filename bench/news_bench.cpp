// Speed of cutting the news portal's pages: the headlines and paging of a list page of 400
// headlines (about 2 MB, as dense in markup as the portal's), the same page with every item's
// link taken out and one link of 128 KiB after them all (each item finds that one far ahead),
// and the decoding of titles with one character reference per 12 bytes or so; each against a
// memchr pass over the same bytes for the byte every step stops at ("<" in a page, "&" in
// titles). Targets: cutting within 4x, decoding within 5x of its pass, the best of five
// repetitions each, as other work on the machine slows single runs unevenly.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.hpp"
#include "vexome/common/html_decoding.hpp"
#include "vexome/news/headline_list.hpp"

namespace {

constexpr int headlineCount = 400;

// The markup of one headline, a photo, a summary and the portal's furniture around them.
std::string headlineItem(int n) {
    const std::string id = std::to_string(14100000 + n);
    const std::string link = "https://n.news.naver.com/mnews/article/001/00" + id + "?sid=101";
    std::string item = "<li >\n<dl>\n<dt class=\"photo\">\n<a href=\"" + link +
                       "\"class=\"nclicks(fls.list)\">\n<img src=\"https://imgnews.pstatic.net/image/thumb70/001/2023/"
                       "08/01/" + id + ".jpg\" width=\"70\" height=\"70\" alt=\"사진\" onerror=\"showNoImage(this)\">\n"
                       "</a>\n</dt>\n<dt>\n<a href=\"" + link + "\"class=\"nclicks(fls.list)\">\n" +
                       "반도체 수출 &quot;회복세&quot; 뚜렷&hellip; 8월 " + std::to_string(n) + "일 발표</a>\n</dt>\n" +
                       "<dd>\n<span class=\"lede\">";
    // The summary and the tracking furniture make up the bulk of the page.
    for (int block = 0; block < 24; ++block) {
        item += "산업통상자원부가 발표한 수출입 동향에 따르면 반도체 수출이 " + std::to_string(block) +
                "개월 만에 증가세로 돌아섰다. <em class=\"hl\">반도체</em> <span data-idx=\"" +
                std::to_string(block) + "\" style=\"display:none\"></span>\n";
    }
    item += "</span>\n<span class=\"writing\">연합뉴스</span>\n<span class=\"date is_new\">1분전</span>\n</dd>\n</dl>\n</li>\n";
    return item;
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

constexpr std::size_t sharedLinkBytes = std::size_t{128} << 10;

// Every item without a link of its own, followed by one long link that each of them finds.
std::string sharedLinkItems() {
    std::string items;
    for (int n = 0; n < headlineCount; ++n) items += replacedAll(headlineItem(n), "<a href=\"", "<a data-href=\"");
    std::string link = "https://n.news.naver.com/mnews/article/001/0014100000?sid=101&amp;ref=";
    for (std::size_t n = 0; link.size() < sharedLinkBytes; ++n) link += "abcdefghijklmnopqrstuvwxyz0123456789"[n % 36];
    return items + "<a href=\"" + link + "\"class=\"nclicks(fls.list)\">모두 보기</a>\n";
}

std::string listPageText(const std::string& items) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"ko\">\n<head><meta charset=\"utf-8\"><title>속보 : 네이버 뉴스</title>"
                       "</head>\n<body>\n<div class=\"list_body newsflash_body\">\n<ul class=\"type06_headline\">\n";
    page += items;
    page += "</ul>\n</div>\n<div class=\"paging\">\n";
    for (int n = 2; n <= 10; ++n)
        page += "<a href=\"?mode=LSD&amp;mid=sec&amp;sid1=001&amp;date=20230801&amp;page=" + std::to_string(n) +
                "\" class=\"nclicks(fls.page)\">" + std::to_string(n) + "</a>\n";
    page += "<a href=\"?mode=LSD&amp;page=11\" class=\"next nclicks(fls.page)\">다음</a>\n</div>\n</body>\n</html>\n";
    return page;
}

// Titles as the portal writes them when quotes, ampersands and ellipses abound.
std::string referenceDenseTitles() {
    const char* const pieces[] = {"삼성&amp;LG ", "&quot;반도체&quot; ", "&#8220;수출&#8221; ", "AT&amp;T&hellip;",
                                  "&lt;속보&gt; ", "&#x27;회복&#x27; ", "코스피&middot;", "&nbsp;상승"};
    std::string text;
    for (int n = 0; text.size() < (std::size_t{1} << 20); ++n) text += pieces[n % 8];
    return text;
}

std::string ownLinkItems() {
    std::string items;
    for (int n = 0; n < headlineCount; ++n) items += headlineItem(n);
    return items;
}

const std::string listPage = listPageText(ownLinkItems());
const std::string sharedLinkPage = listPageText(sharedLinkItems());
const std::string titles = referenceDenseTitles();

std::size_t memchrPass(const std::string& text, char byte) {
    std::size_t count = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    while ((at = static_cast<const char*>(std::memchr(at, byte, static_cast<std::size_t>(end - at))))) {
        ++count;
        ++at;
    }
    return count;
}

void setBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ListPageMemchr(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(memchrPass(listPage, '<'));
    setBytes(state, listPage);
}

void cutPage(benchmark::State& state, const std::string& page) {
    for (auto _ : state) {
        auto headlines = vexo::DomesticNews::parseHeadlines(page);
        auto pages = vexo::DomesticNews::parsePages(page);
        benchmark::DoNotOptimize(headlines);
        benchmark::DoNotOptimize(pages);
    }
    setBytes(state, page);
}

void BM_ListPageCut(benchmark::State& state) { cutPage(state, listPage); }

void BM_SharedLinkPageMemchr(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(memchrPass(sharedLinkPage, '<'));
    setBytes(state, sharedLinkPage);
}

void BM_SharedLinkPageCut(benchmark::State& state) { cutPage(state, sharedLinkPage); }

void BM_TitlesMemchr(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(memchrPass(titles, '&'));
    setBytes(state, titles);
}

void BM_TitlesDecode(benchmark::State& state) {
    for (auto _ : state) {
        std::string decoded = vexo::htmlDecoded(titles);
        benchmark::DoNotOptimize(decoded);
    }
    setBytes(state, titles);
}

BENCHMARK(BM_ListPageMemchr)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ListPageCut)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SharedLinkPageMemchr)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SharedLinkPageCut)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_TitlesMemchr)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_TitlesDecode)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto headlines = vexo::DomesticNews::parseHeadlines(listPage);
    const auto pages = vexo::DomesticNews::parsePages(listPage);
    const auto sharing = vexo::DomesticNews::parseHeadlines(sharedLinkPage);
    std::printf("list page: %zu bytes, %zu headlines, %zu page numbers; shared-link page: %zu bytes, %zu headlines; "
                "titles: %zu bytes, %zu references\n",
                listPage.size(), headlines.size(), pages.size(), sharedLinkPage.size(), sharing.size(), titles.size(),
                memchrPass(titles, '&'));
    const bool sharedOne = sharing.size() == headlineCount && sharing.back().url.text().size() >= sharedLinkBytes &&
                           sharing.front().url == sharing.back().url;
    if (headlines.size() != headlineCount || pages.size() != 10 || !sharedOne) {
        std::printf("a page does not cut as it should\n");
        return 1;
    }

    vexo::bench::RatioReporter reporter(vexo::bench::RatioReporter::Measure::cpuTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nagainst a memchr pass over the same bytes:\n");
    int missed = 0;
    missed += vexo::bench::printRatio(reporter, "list page", "BM_ListPageCut", "BM_ListPageMemchr", 4.0);
    missed += vexo::bench::printRatio(reporter, "shared link", "BM_SharedLinkPageCut", "BM_SharedLinkPageMemchr", 4.0);
    missed += vexo::bench::printRatio(reporter, "titles", "BM_TitlesDecode", "BM_TitlesMemchr", 5.0);
    return missed ? 2 : 0;
}
