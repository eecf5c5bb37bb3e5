/*
 * Expands the result codecs over the investment table; periodic_finances.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/periodic_investments.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_INVESTMENT_REPORTS(VEXO_DART_PERIODIC_CODECS)
