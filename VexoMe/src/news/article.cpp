/*
 * Fetches a news article's page and cuts its fields out of the HTML by fixed text markers, without
 * building a document tree. getArticle sends the request and passes the page to parseArticle,
 * which looks for each field independently from the start of the page.
 */
#include "vexome/news/article.hpp"

#include "vexome/common/decimal.hpp"
#include "vexome/common/inner_string.hpp"
#include "vexome/common/query.hpp"
#include "vexome/news/news_requests.hpp"

namespace vexo::DomesticNews {

namespace {

struct Markers {
    std::string_view begin;
    std::string_view end;
};

// The markers repeat the page's markup literally, attribute order and spacing included, so a
// change in the portal's markup makes the field fall back to its default.
constexpr Markers titleMarkers{"<h2 id=\"title_area\" class=\"media_end_head_headline\">", "</h2>"};
constexpr Markers pressMarkers{"<span class=\"media_end_head_top_channel_layer_text\"><strong>", "</strong>"};
constexpr Markers authorMarkers{"<em class=\"media_end_head_journalist_name\">", "</em>"};
constexpr Markers authorIdMarkers{"data-journalistId=\"", "\">"};
constexpr Markers lastTimeMarkers{"<span class=\"media_end_head_info_datestamp_time _ARTICLE_DATE_TIME\" data-date-time=\"",
                                  "\">"};
constexpr Markers contentMarkers{"<div id=\"dic_area\" class=\"go_trans _article_content\">", "</div>"};

// Stands in for an absent time, so lastTime still has the form of a date and time.
constexpr std::string_view missingLastTime = "1900-01-01 00:00:00";

// The field's text between its markers, the first begin marker of the page deciding.
std::optional<std::string_view> cut(std::string_view page, const Markers& markers) {
    const auto inner = getInnerString(page, markers.begin, markers.end, 0);
    if (!inner) return std::nullopt;
    return inner->text;
}

std::string cutOr(std::string_view page, const Markers& markers, std::string_view missing) {
    return std::string(cut(page, markers).value_or(missing));
}

} // namespace

// A missing marker never fails the parse: text fields become empty, and a page with no markers
// still gives an article carrying its url.
NewsArticle parseArticle(std::string_view page, const Url& url) {
    NewsArticle article;
    article.title = cutOr(page, titleMarkers, "");
    article.press = cutOr(page, pressMarkers, "");
    article.author = cutOr(page, authorMarkers, "");
    // The id stays untouched when its marker is absent, and becomes 0 when the text isn't a
    // decimal integer.
    if (const auto id = cut(page, authorIdMarkers)) article.authorId = decimalInteger(*id).value_or(0);
    article.lastTime = cutOr(page, lastTimeMarkers, missingLastTime);
    article.content = cutOr(page, contentMarkers, "");
    article.url = url;
    return article;
}

NewsArticle getArticle(const Url& url) {
    const std::string page = send(NaverNewsItemRequest(url, now(), 1));
    return parseArticle(page, url);
}

} // namespace vexo::DomesticNews
