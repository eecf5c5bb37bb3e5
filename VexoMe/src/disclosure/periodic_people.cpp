/*
 * Expands the result codecs over the people table; periodic_governance.cpp expands its row codecs.
 */
#include "vexome/disclosure/periodic_people.hpp"

#include "periodic_codecs.hpp"

VEXO_DART_PEOPLE_REPORTS(VEXO_DART_PERIODIC_CODECS)
