/*
 * Expands the major codecs over the stock-exchange table; major_restructuring.cpp expands its row
 * codecs.
 */
#include "vexome/disclosure/major_stock_exchange.hpp"
#include "vexome/common/record_codec.hpp"

VEXO_DART_STOCK_EXCHANGE_APIS(VEXO_DART_MAJOR_CODECS)
