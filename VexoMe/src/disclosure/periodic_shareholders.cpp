/*
 * Expands the result codecs over the shareholder table; periodic_governance.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/periodic_shareholders.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_SHAREHOLDER_REPORTS(VEXO_DART_PERIODIC_CODECS)
