/*
 * Expands the major codecs over the overseas-listing table; major_reports.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_overseas_listing.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_OVERSEAS_LISTING_APIS(VEXO_DART_MAJOR_CODECS)
