#include "vexome/disclosure/securities_rows.hpp"

#include "vexome/common/record_codec.hpp"

// The rows are never written to CSV tables.
#define VEXO_SECURITIES_ROW_CODEC_(name, Row) VEXO_RECORD_JSON_CODEC(::vexo::DomesticDart::Row);
VEXO_SECURITIES_REPORT_CASES(VEXO_SECURITIES_ROW_CODEC_)
