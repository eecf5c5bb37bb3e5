/*
 * Expands the major codecs over the insolvency table, plus one result named separately;
 * major_reports.cpp expands the row codecs.
 */
#include "vexome/disclosure/major_insolvency.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_INSOLVENCY_APIS(VEXO_DART_MAJOR_CODECS)
VEXO_DART_CODECS(RehabilitationProcessBeginResult);
