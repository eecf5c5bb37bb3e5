/*
 * Expands the major codecs over the treasury-stock table; major_stock_transfers.cpp expands its
 * row codecs.
 */
#include "vexome/disclosure/major_treasury_stock.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_TREASURY_STOCK_APIS(VEXO_DART_MAJOR_CODECS)
