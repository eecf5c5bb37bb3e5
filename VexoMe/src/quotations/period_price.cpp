/*
 * Gives the period-price request its headers with a customer type and supplies the result's
 * codecs. The price rows get a lenient codec in addition.
 */
#include "vexome/quotations/period_price.hpp"
#include "vexome/common/record_codec.hpp"

#include <utility>

#include "quotation_headers.hpp"

namespace vexo {

namespace Domestic {

HeaderMap StockPeriodPriceRequest::header() const { return personalHeaders(*this, "FHKST03010100"); }

} // namespace Domestic

} // namespace vexo

VEXO_RECORD_CODEC(vexo::PeriodPriceResult::OutputSummary);
VEXO_RECORD_CODEC(vexo::PeriodPriceResult::OutputPrice);
VEXO_RECORD_CODEC(vexo::PeriodPriceResult);
VEXO_LENIENT_CODEC(vexo::PeriodPriceResult::OutputPrice);
