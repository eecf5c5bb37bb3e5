/*
 * Expands the result codecs over the balance table; periodic_finances.cpp expands its row codecs.
 */
#include "vexome/disclosure/periodic_balances.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_BALANCE_REPORTS(VEXO_DART_PERIODIC_CODECS)
