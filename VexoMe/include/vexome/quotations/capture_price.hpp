#pragma once

#include <map>
#include <string>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/quotations/current_price.hpp"

namespace vexo {

// One current price stamped with the moment it was taken, in Korean time: a row of a product's
// monthly price file. Its columns are the two stamps, then every field of the current price
// under its own name; in JSON too the field names are the keys.
struct CapturePrice {
    VEXO_RECORD(CapturePrice, "CapturePrice",
        (std::string, stockBusinessDate, "stockBusinessDate"), // "yyyyMMdd"
        (std::string, captureTime, "captureTime"), // "HHmmss"
        (CurrentPriceResult::OutputDetail, price, flat, .keyedByName()))

    CapturePrice() = default;
    CapturePrice(Date moment, CurrentPriceResult::OutputDetail price);

    // The identity and sort key of a snapshot row: "yyyyMMddHHmmss". Snapshots have no
    // equality of their own.
    std::string stockDateTime() const { return stockBusinessDate + captureTime; }
};

} // namespace vexo
