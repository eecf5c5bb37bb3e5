/*
 * Sends news list and article requests to a scripted portal and compares the recorded requests,
 * and the text that comes back, with fixed expectations. A test scripts the portal's answers,
 * sends, and then reads what the portal recorded, so the script has to come before the send. The
 * HTTP session outlives a single test, so cookies can carry over and header checks have to allow
 * for them. Traced lines and log files are checked as side effects of the same sends.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "harness/fake_portals.hpp"
#include "news/news_fixture.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/query.hpp"
#include "vexome/news/article.hpp"
#include "vexome/news/news_requests.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticNews;

// The parsed date is dereferenced unchecked, so the literal must stay a valid yyyyMMdd date.
Date august1() { return *yyyyMMdd_toDate("20230801"); }

// An ASSERT macro cannot be used in a function that returns a value, so a bad address is recorded
// as a failure and an empty Url lets the test run on.
Url url(std::string_view text) {
    auto parsed = Url::parse(text);
    if (!parsed) ADD_FAILURE() << "not an address: " << text;
    return parsed.value_or(Url());
}

// A set drops order and repetition, so comparisons with it show which headers went out but not how
// often.
std::set<std::string> headerNames(const RecordedRequest& request) {
    std::set<std::string> names;
    for (const auto& [name, value] : request.headers) names.insert(name);
    // Cookies of earlier tests in this process may go along: the session keeps them.
    names.erase("Cookie");
    return names;
}

std::string gzipped(const std::string& text) {
    // Zero initialisation leaves the allocator hooks null, which makes zlib use its own.
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound is asked for after initialisation because it depends on the stream's settings. It
    // leaves enough room to compress everything in one call.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END from this single call means that all input was consumed and the trailer
    // written; a buffer that was too small would give another code.
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused zero bytes, which would otherwise follow the gzip trailer in the body.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string brotlied(const std::string& text) {
    std::string out(BrotliEncoderMaxCompressedSize(text.size()), '\0');
    // Holds the capacity on entry to the encoder and the number of bytes written on return.
    std::size_t size = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                                      reinterpret_cast<const uint8_t*>(text.data()), &size,
                                      reinterpret_cast<uint8_t*>(out.data())));
    out.resize(size);
    return out;
}

class NewsWire : public NewsServers {};

TEST_F(NewsWire, ListRequestCarriesItsQueryInKeyOrderAndElevenHeaders) {
    portal.answer(std::string(listPath), htmlAnswer("<html></html>"));
    EXPECT_EQ(send(NaverNewsListRequest(august1(), 3)), "<html></html>");
    const auto requests = portal.requests();
    // This has to be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& sent = requests.front();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.rawPath, "/main/list.naver");
    // The raw text is compared, so the order of the keys counts as well as their values. The date
    // and the page come from the constructor arguments, august1() and 3.
    EXPECT_EQ(sent.rawQuery, "date=20230801&listType=title&mid=sec&mode=LSD&page=3&sid1=001");
    const std::pair<std::string, std::string> headers[] = {
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,image/apng,*/*;q=0.8,"
                   "application/signed-exchange;v=b3;q=0.7"},
        {"Accept-Encoding", "gzip, deflate, br"},
        {"Accept-Language", "ko-KR,ko;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"Referer", portal.baseUrl() + "/main/officeList.naver"},
        {"Sec-Ch-Ua", R"("Not.A/Brand";v="8", "Chromium";v="114", "Google Chrome";v="114")"},
        {"Sec-Ch-Ua-Mobile", "?0"},
        {"Sec-Ch-Ua-Platform", "macOS"},
        {"Sec-Fetch-Dest", "document"},
        {"Sec-Fetch-Mode", "navigate"},
        {"Sec-Fetch-Site", "none"},
        {"Sec-Fetch-User", "?1"},
        {"User-Agent", std::string(defaultUserAgent)},
    };
    for (const auto& [name, value] : headers) EXPECT_EQ(sent.header(name), value) << name;
    // The quotation marks are part of the value: 19 characters for the first brand with its
    // version, 18 for the second and 23 for the third, plus two separators of 2, make 64.
    EXPECT_EQ(sent.header("Sec-Ch-Ua")->size(), 64u);
    // The header asked for decoding, sent once.
    EXPECT_EQ(std::count_if(sent.headers.begin(), sent.headers.end(),
                            [](const auto& header) { return header.first == "Accept-Encoding"; }),
              1);
    EXPECT_FALSE(sent.header("Content-Type"));
    EXPECT_FALSE(sent.header("Format"));
}

TEST_F(NewsWire, ArticleRequestSendsOnlyTheBrowserHeaders) {
    portal.answer("/mnews/article/001/0014100001", htmlAnswer("<html>article</html>"));
    // The link names another host and has a query, yet the request arrives at the portal with only
    // its path.
    send(NaverNewsItemRequest(url("https://n.news.naver.com/mnews/article/001/0014100001?sid=101"), now(), 1));
    const auto requests = portal.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& sent = requests.front();
    EXPECT_EQ(sent.rawQuery, "");
    // Comparing the whole set also proves that list headers such as Accept and Referer are not
    // sent for an article.
    EXPECT_EQ(headerNames(sent),
              (std::set<std::string>{"Host", "User-Agent", "Sec-Ch-Ua", "Sec-Ch-Ua-Mobile", "Sec-Ch-Ua-Platform"}));
    EXPECT_EQ(sent.header("Sec-Ch-Ua-Mobile"), "?0");
    EXPECT_EQ(sent.header("Sec-Ch-Ua-Platform"), "macOS");
}

TEST_F(NewsWire, EveryRequestIsTracedAndLoggedWithoutTheEnvironmentSwitch) {
    ::unsetenv("VEXO_RESPONSE_LOGGABLE");
    // The path is relative to the working directory. The map comparison below covers the whole
    // directory, so a leftover log from elsewhere would fail the test.
    std::filesystem::create_directory("log");
    portal.answer(std::string(listPath), htmlAnswer("list page"));
    portal.answer("/mnews/article/015/0004877777", htmlAnswer("article page"));
    send(NaverNewsListRequest(august1(), 1));
    // Neither the foreign host nor the fragment shows up in the traced line, which has the
    // portal's base address and the path.
    send(NaverNewsItemRequest(url("https://elsewhere.example.com/mnews/article/015/0004877777#x"), now(), 1));
    const std::vector<std::string> traced{
        "REQUEST GET " + portal.baseUrl() + "/main/list.naver?date=20230801&listType=title&mid=sec&mode=LSD&page=1&sid1=001",
        "REQUEST GET " + portal.baseUrl() + "/mnews/article/015/0004877777",
    };
    EXPECT_EQ(printed(), traced);
    // Directory iteration has no defined order; the map sorts the names so that the comparison is
    // stable.
    std::map<std::string, std::string> logs;
    for (const auto& entry : std::filesystem::directory_iterator("log")) {
        const std::string name = entry.path().filename().string();
        // The time stamp differs on every run, so its 21 characters (8 + 1 + 6 + 1 + 4 + 1) are
        // cut off. What remains is the last path segment with ".json" added, whatever the body
        // holds.
        logs[name.substr(std::string_view("yyyyMMdd_HHmmss_SSSS_").size())] = fileText(entry.path());
    }
    EXPECT_EQ(logs, (std::map<std::string, std::string>{{"list.naver.json", "list page"},
                                                         {"0004877777.json", "article page"}}));
}

TEST_F(NewsWire, CookiesOfAnAnswerGoWithLaterListAndArticleRequests) {
    ScriptedAnswer first = htmlAnswer("first");
    first.headers = {{"Set-Cookie", "NNB=wire-cookie-1; Path=/"}};
    // Only the first answer sets the cookie, so its presence in the third request shows that the
    // session kept it.
    portal.answerSequence(std::string(listPath), {first, htmlAnswer("second")});
    portal.answer("/mnews/article/001/1", htmlAnswer("article"));
    send(NaverNewsListRequest(august1(), 1));
    send(NaverNewsListRequest(august1(), 2));
    send(NaverNewsItemRequest(url("https://n.news.naver.com/mnews/article/001/1"), now(), 1));
    const auto requests = portal.requests();
    ASSERT_EQ(requests.size(), 3u);
    // Starts at 1 because request 0 left before the cookie was set.
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const auto cookie = requests[i].header("Cookie");
        ASSERT_TRUE(cookie) << i;
        // Searches instead of comparing, since cookies from other tests may share the header.
        EXPECT_NE(cookie->find("NNB=wire-cookie-1"), std::string::npos) << *cookie;
    }
}

TEST_F(NewsWire, CompressedAndKoreanBodiesArriveAsText) {
    // The page holds Korean text and an entity; the expected text is the same string, so the
    // entity must arrive undecoded.
    const std::string page = listPage({{"삼성전자 &amp; 반도체", "한국경제", "https://h/1"}});
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        std::string expected;
    };
    ScriptedAnswer gzip = htmlAnswer(gzipped(page));
    gzip.headers = {{"Content-Encoding", "gzip"}};
    ScriptedAnswer br = htmlAnswer(brotlied(page));
    br.headers = {{"Content-Encoding", "br"}};
    // "한국" in EUC-KR.
    ScriptedAnswer korean = htmlAnswer("\xC7\xD1\xB1\xB9", "EUC-KR");
    // The bytes FF and FE never occur in valid UTF-8. The whole body then becomes empty, and the
    // readable rest is not kept.
    ScriptedAnswer unconvertible = htmlAnswer("\xFF\xFE broken", "UTF-8");
    const Case cases[] = {
        {"gzip", gzip, page},
        {"br", br, page},
        {"EUC-KR", korean, "한국"},
        {"bytes that do not convert", unconvertible, ""},
    };
    for (const Case& c : cases) {
        portal.answer(std::string(listPath), c.answer);
        EXPECT_EQ(send(NaverNewsListRequest(august1(), 1)), c.expected) << c.name;
    }
}

TEST_F(NewsWire, AnArticleIsAskedForByItsPathAsWritten) {
    struct Case {
        std::string link;
        std::string path;
    };
    // Escapes must survive untouched: decoding %3F would turn the rest of the path into a query,
    // and decoding %2F would add a path separator.
    const Case cases[] = {
        {"https://n.news.naver.com/mnews/article/001/0014100001?sid=101#comment", "/mnews/article/001/0014100001"},
        {"https://other.example.com/mnews/a%3Fsid=7", "/mnews/a%3Fsid=7"},
        {"https://n.news.naver.com/mnews/a%20b", "/mnews/a%20b"},
        {"https://n.news.naver.com/mnews/a%2Fb/c", "/mnews/a%2Fb/c"},
        {"/mnews/relative/1", "/mnews/relative/1"},
        // Dot segments are sent, not resolved.
        {"https://n.news.naver.com/a/../../b/%2e%2e/%2F/c", "/a/../../b/%2e%2e/%2F/c"},
        {"/mnews/./x/..", "/mnews/./x/.."},
    };
    portal.fallback([](const RecordedRequest&) { return htmlAnswer("page"); });
    for (const Case& c : cases) {
        // Forgets the previous case's request so that each case can expect exactly one.
        portal.clearRequests();
        const NewsArticle article = getArticle(url(c.link));
        // The article keeps the full link, including the query and fragment that the request
        // leaves out.
        EXPECT_EQ(article.url.text(), c.link);
        const auto requests = portal.requests();
        ASSERT_EQ(requests.size(), 1u) << c.link;
        EXPECT_EQ(requests.front().rawPath, c.path);
        EXPECT_EQ(requests.front().rawQuery, "") << c.link;
        EXPECT_EQ(printed().back(), "REQUEST GET " + portal.baseUrl() + c.path) << c.link;
    }
}

TEST_F(NewsWire, AnArticleLinkWithoutAnAbsolutePathIsRefusedBeforeSending) {
    // The four links have no path, a query but no path, a path without a leading slash, and an
    // address that is not hierarchical. Each one must still pass url(), so the refusal comes from
    // getArticle.
    for (const std::string_view link : {"https://n.news.naver.com", "https://n.news.naver.com?x=1", "article/1",
                                   "mailto:someone@example.com"}) {
        try {
            getArticle(url(link));
            // Reached only when getArticle returns normally, so a missing refusal cannot pass
            // unnoticed.
            ADD_FAILURE() << link;
        } catch (const QueryError& error) {
            EXPECT_EQ(error.which(), QueryError::Case::invalidUrl) << link;
        }
    }
    EXPECT_EQ(portal.requestCount(), 0u);
}

} // namespace
} // namespace vexo::testing
