/*
 * Expands the row codecs over the ownership table in a single source.
 */
#include "vexome/disclosure/ownership.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_OWNERSHIP_APIS(VEXO_DART_ROW_CODECS)
