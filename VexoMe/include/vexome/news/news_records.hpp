#pragma once

#include <cstdint>
#include <string>

#include "vexome/common/record.hpp"
#include "vexome/common/url.hpp"

namespace vexo::DomesticNews {

// One headline of the portal's daily list: title and press with their character references
// decoded, the link exactly as the page wrote it.
struct NewsTitle {
    VEXO_RECORD(NewsTitle, "DomesticNews.NewsTitle",
        (std::string, title, "title"),
        (std::string, press, "press"),
        (Url, url, "url"))
};

// One article page, every field raw page text (references and inner tags kept).
struct NewsArticle {
    VEXO_RECORD(NewsArticle, "DomesticNews.NewsArticle",
        (std::string, title, "title"),
        (std::string, press, "press"),
        (std::string, author, "author"),
        (std::int64_t, authorId, "authorId"),
        (std::string, lastTime, "lastTime"),
        (std::string, content, "content"),
        (Url, url, "url"))
};

} // namespace vexo::DomesticNews
