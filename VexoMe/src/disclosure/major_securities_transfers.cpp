/*
 * Expands the major codecs over the securities-transfer table; major_stock_transfers.cpp expands
 * its row codecs.
 */
#include "vexome/disclosure/major_securities_transfers.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_SECURITIES_TRANSFER_APIS(VEXO_DART_MAJOR_CODECS)
