#pragma once

#include <string_view>

#include "vexome/common/url.hpp"
#include "vexome/news/news_records.hpp"

namespace vexo::DomesticNews {

// The article's fields cut from its page, each by its own markers from the start of the page;
// a missing field keeps its default (empty texts, authorId 0, lastTime "1900-01-01 00:00:00").
// `url` is the address given.
NewsArticle parseArticle(std::string_view page, const Url& url);

// Asks the mobile article host for the page at the link's path and cuts it.
NewsArticle getArticle(const Url& url);

} // namespace vexo::DomesticNews
