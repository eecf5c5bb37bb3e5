/*
 * Checks how DomesticNews::parseArticle cuts an article's fields out of page text by searching for
 * fixed pieces of markup. The tests build small pages from the opening markers below, which
 * therefore have to match what the parser looks for, character by character. No server is
 * involved: page and address are passed in, and a field whose markers are not found gets a default
 * instead of raising an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "vexome/news/article.hpp"

namespace vexo {
namespace {

using DomesticNews::NewsArticle;

const std::string titleOpen = "<h2 id=\"title_area\" class=\"media_end_head_headline\">";
const std::string pressOpen = "<span class=\"media_end_head_top_channel_layer_text\"><strong>";
const std::string authorOpen = "<em class=\"media_end_head_journalist_name\">";
// Stops inside the attribute, right after its opening quote, so the value runs up to the next
// quote.
const std::string timeOpen = "<span class=\"media_end_head_info_datestamp_time _ARTICLE_DATE_TIME\" data-date-time=\"";
const std::string bodyOpen = "<div id=\"dic_area\" class=\"go_trans _article_content\">";

std::string journalist(const std::string& id) { return "<a data-journalistId=\"" + id + "\">"; }

Url link() { return *Url::parse("https://n.news.naver.com/mnews/article/001/0014100001?sid=101"); }

TEST(ParseArticle, EveryFieldFromItsMarkers) {
    // The title holds references and a line break, and both come back as written: article titles
    // are not decoded the way headline titles are.
    const std::string page = "<html>" + pressOpen + "연합뉴스</strong></span>" + titleOpen +
                             "&quot;반도체&quot; 수출\n회복</h2>" + journalist("+42") + authorOpen + "홍길동 기자</em>" +
                             timeOpen + "2023-08-01 09:12:33\">" + bodyOpen + "첫 줄<br>\n둘째 <div>안쪽</div> 나머지</div>";
    const NewsArticle article = DomesticNews::parseArticle(page, link());
    EXPECT_EQ(article.title, "&quot;반도체&quot; 수출\n회복");
    EXPECT_EQ(article.press, "연합뉴스");
    EXPECT_EQ(article.author, "홍길동 기자");
    EXPECT_EQ(article.authorId, 42);
    EXPECT_EQ(article.lastTime, "2023-08-01 09:12:33");
    // The first closing division after the body's start ends it.
    EXPECT_EQ(article.content, "첫 줄<br>\n둘째 <div>안쪽");
    EXPECT_EQ(article.url, link());
}

TEST(ParseArticle, MissingMarkersGiveTheDefaults) {
    // The last page opens a title that never closes, which counts as missing rather than running
    // to the end of the page.
    for (const std::string& page : {std::string(), std::string("<html><body>다른 모양의 페이지</body></html>"),
                                   titleOpen + "no end"}) {
        const NewsArticle article = DomesticNews::parseArticle(page, link());
        EXPECT_EQ(article.title, "");
        EXPECT_EQ(article.press, "");
        EXPECT_EQ(article.author, "");
        EXPECT_EQ(article.authorId, 0);
        EXPECT_EQ(article.lastTime, "1900-01-01 00:00:00");
        EXPECT_EQ(article.content, "");
        EXPECT_EQ(article.url.text(), link().text());
    }
}

TEST(ParseArticle, TheReporterNumberIsAWholeDecimalOrZero) {
    // A leading sign is accepted, but a space or a trailing letter is not. One past INT64_MAX
    // gives 0, neither wrapped nor clamped.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"42", 42}, {"+42", 42}, {"-7", -7}, {" 42", 0}, {"42 ", 0}, {"4a", 0}, {"", 0},
        {"9223372036854775807", INT64_MAX}, {"9223372036854775808", 0},
    };
    for (const auto& [text, id] : cases)
        EXPECT_EQ(DomesticNews::parseArticle(journalist(text), link()).authorId, id) << text;
}

TEST(ParseArticle, FieldsAreCutIndependently) {
    // The first reporter number of the page wins, wherever the name stands.
    const std::string page = journalist("11") + "<p>사진</p>" + authorOpen + "을</em>" + journalist("22");
    const NewsArticle article = DomesticNews::parseArticle(page, link());
    EXPECT_EQ(article.authorId, 11);
    EXPECT_EQ(article.author, "을");
}

} // namespace
} // namespace vexo
