/*
 * Expands the result codecs over the pay table; periodic_governance.cpp expands its row codecs.
 */
#include "vexome/disclosure/periodic_pay.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_PAY_REPORTS(VEXO_DART_PERIODIC_CODECS)
