/*
 * Expands the major codecs over the business-transfer table; major_transfers.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_business_transfers.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_BUSINESS_TRANSFER_APIS(VEXO_DART_MAJOR_CODECS)
