/*
 * Supplies the current-price request's headers, taken from tokenHeaders without adding a customer
 * type, and its result's codecs.
 */
#include "vexome/quotations/current_price.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

HeaderMap StockCurrentPriceRequest::header() const { return tokenHeaders("FHKST01010100"); }

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::CurrentPriceResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::CurrentPriceResult);
