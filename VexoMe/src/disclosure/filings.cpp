/*
 * Expands the codecs of the notice list and of the company record.
 */
#include "vexome/disclosure/filings.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_CODECS(NoticeListResult);
VEXO_RECORD_CODEC(vexo::DomesticDart::CompanyResult);
