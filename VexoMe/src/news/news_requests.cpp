/*
 * Supplies the HTTP session, the service addresses and the headers for fetching news lists and
 * articles. Both requests pass their own headers through one helper that adds the browser hints,
 * and the list request builds its referer from the list address.
 */
#include "vexome/news/news_requests.hpp"

#include "vexome/common/service_hosts.hpp"

namespace vexo::DomesticNews {

HttpSession& session() {
    // A function-local static is built on the first call, even when several threads arrive at
    // once, and later callers share it.
    static HttpSession newsSession(HttpSession::Options{.keepsCookies = true, .onlyNamedHeaders = true});
    return newsSession;
}

namespace {

// The browser hints both kinds of request carry.
HeaderMap withBrowserHints(HeaderMap headers) {
    headers.insert({
        {"Sec-Ch-Ua", std::string(browserBrands)},
        {"Sec-Ch-Ua-Mobile", "?0"},
        {"Sec-Ch-Ua-Platform", "macOS"},
    });
    return headers;
}

} // namespace

std::string listDomain() { return serviceBase(Service::newsList, "https"); }
std::string articleDomain() { return serviceBase(Service::newsArticle, "https"); }

HeaderMap NaverNewsListRequest::header() const {
    return withBrowserHints({
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,image/apng,*/*;"
                   "q=0.8,application/signed-exchange;v=b3;q=0.7"},
        {"Accept-Encoding", "gzip, deflate, br"},
        {"Accept-Language", "ko-KR,ko;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"Referer", listDomain() + "/main/officeList.naver"},
        {"Sec-Fetch-Dest", "document"},
        {"Sec-Fetch-Mode", "navigate"},
        {"Sec-Fetch-Site", "none"},
        {"Sec-Fetch-User", "?1"},
    });
}

HeaderMap NaverNewsItemRequest::header() const {
    // Both names are passed with nullopt, which is distinct from an empty text.
    return withBrowserHints({
        {"Content-Type", std::nullopt},
        {"Format", std::nullopt},
    });
}

} // namespace vexo::DomesticNews
