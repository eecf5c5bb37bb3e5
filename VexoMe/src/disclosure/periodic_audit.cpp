/*
 * Expands the result codecs over the audit table; periodic_governance.cpp expands its row codecs.
 */
#include "vexome/disclosure/periodic_audit.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_AUDIT_REPORTS(VEXO_DART_PERIODIC_CODECS)
