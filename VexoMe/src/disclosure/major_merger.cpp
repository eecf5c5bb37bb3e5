/*
 * Expands the major codecs over the merger table; major_restructuring.cpp expands its row codecs.
 */
#include "vexome/disclosure/major_merger.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_MERGER_APIS(VEXO_DART_MAJOR_CODECS)
