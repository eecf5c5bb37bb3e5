#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexome/common/dates.hpp"
#include "vexome/common/http_session.hpp"
#include "vexome/common/request.hpp"
#include "vexome/common/url.hpp"

namespace vexo::DomesticNews {

// The news client's own HTTP client: it keeps the cookies the portal sets (in memory, for the
// life of the process) and sends them with later list and article requests. It sends only the
// headers a request names, so an article request carries no "Accept". Made on first use.
HttpSession& session();

// "https://<host>" of the portal's list host and of its mobile article host.
std::string listDomain();
std::string articleDomain();

inline constexpr std::string_view listPath = "/main/list.naver";
// The browser the headers describe, quotes included.
inline constexpr std::string_view browserBrands =
    R"("Not.A/Brand";v="8", "Chromium";v="114", "Google Chrome";v="114")";
static_assert(browserBrands.size() == 64);

// Every news request: its trace line before sending, every answer in the response log
// whatever the environment says, the news client's own session.
template <class Result>
struct NaverNewsRequest : Request<Result> {
    bool responseDataLoggable() const { return true; }
    bool traceable() const { return true; }
    HttpSession& session() const { return DomesticNews::session(); }
};

// One page of the headline list of one day.
struct NaverNewsListRequest : NaverNewsRequest<TextResult> {
    Date date;
    std::int64_t page = 1;

    NaverNewsListRequest(Date date, std::int64_t page) : date(date), page(page) {}

    std::string domain() const { return listDomain(); }
    std::string url() const { return std::string(listPath); }
    HeaderMap header() const;
    std::string day() const { return yyyyMMdd(date); }
    static constexpr auto bodyItems() {
        using R = NaverNewsListRequest;
        return std::to_array<RequestItem<R>>({
            {"mode", "LSD"},
            {"sid1", "001"},
            {"mid", "sec"},
            {"listType", "title"},
            {"date", member<&R::day>},
            {"page", member<&R::page>},
        });
    }
};

// One article page, asked of the mobile article host by the link's path alone, as the link
// wrote it: its host, query and fragment play no part. `date` and `page` are carried, not sent.
struct NaverNewsItemRequest : NaverNewsRequest<TextResult> {
    Url articleUrl;
    Date date;
    std::int64_t page = 1;

    NaverNewsItemRequest(Url articleUrl, Date date, std::int64_t page)
        : articleUrl(std::move(articleUrl)), date(date), page(page) {}

    std::string domain() const { return articleDomain(); }
    // Escapes stay escaped: decoded, "%3F" would start a query and "%2F" add segments.
    std::string url() const { return std::string(articleUrl.path()); }
    HeaderMap header() const;
    static constexpr auto bodyItems() { return std::array<RequestItem<NaverNewsItemRequest>, 0>{}; }
};

} // namespace vexo::DomesticNews
