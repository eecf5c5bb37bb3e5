#include "vexome/quotations/capture_price.hpp"
#include "vexome/common/record_codec.hpp"

#include <utility>

namespace vexo {

// Both stamps come from the one moment, so they always belong together.
CapturePrice::CapturePrice(Date moment, CurrentPriceResult::OutputDetail detail)
    : stockBusinessDate(yyyyMMdd(moment)), captureTime(HHmmss(moment)), price(std::move(detail)) {}

} // namespace vexo

VEXO_RECORD_CODEC(vexo::CapturePrice);
