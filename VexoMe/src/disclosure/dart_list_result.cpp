/*
 * Expands the record codec for DartRowHead, separately from the result records.
 */
#include "vexome/disclosure/dart_list_result.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_RECORD_CODEC(vexo::DomesticDart::DartRowHead);
