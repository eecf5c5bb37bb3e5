/*
 * Expands the result codecs over the capital table; periodic_finances.cpp expands its row codecs.
 */
#include "vexome/disclosure/periodic_capital.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_CAPITAL_REPORTS(VEXO_DART_PERIODIC_CODECS)
