/*
 * Applies the record codec to the news title and article types.
 */
#include "vexome/news/news_records.hpp"

#include "vexome/common/url_codec.hpp"

VEXO_RECORD_CODEC(vexo::DomesticNews::NewsTitle);
VEXO_RECORD_CODEC(vexo::DomesticNews::NewsArticle);
