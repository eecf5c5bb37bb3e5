/*
 * Expands the major codecs over the capital-change table; major_financing.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_capital_change.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_CAPITAL_CHANGE_APIS(VEXO_DART_MAJOR_CODECS)
