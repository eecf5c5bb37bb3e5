/*
 * Builds the text of realtime frames from lists of items. A test takes the list of one record,
 * changes single items if it needs to, and hands one or more lists to frameText, which joins them
 * behind the head. The item counts must stay as they are, because the parser finds the end of a
 * record by counting.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/output_capture.hpp"

namespace vexo::testing {

// An empty item stays visible as two carets in a row, as in "0^^8000" at the end of a trade.
inline std::string joinedItems(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "^" : "") + items[i];
    return text;
}

// The 46 items of a trade of `shortCode`, the last one "8000".
inline std::vector<std::string> contractPriceItems(const std::string& shortCode = "005930") {
    std::vector<std::string> items{shortCode, "093354", "71900", "5", "-100", "-0.14", "72023", "72100", "72400",
                                   "71700", "71900", "71800", "1", "3052507", "219853241550", "5105", "6937", "1832",
                                   "84.90", "1366453", "1160123", "1", "0.42", "27.66", "090020", "5", "-200",
                                   "090820", "2", "300", "092619", "2", "200", "20230612", "20", "N", "65", "1",
                                   "136593", "241512", "0.05", "1839574", "165.93", "0", "", "8000"};
    return items;
}

// The 59 items of an order book, the prices 100 + level.
inline std::vector<std::string> askingPriceItems(const std::string& shortCode = "005930") {
    std::vector<std::string> items{shortCode, "093354", "0"};
    // Gives four runs, 100 to 109 up to 400 to 409, so a value shows both its block and its level.
    for (int block = 0; block < 4; ++block)
        for (int level = 0; level < 10; ++level) items.push_back(std::to_string((block + 1) * 100 + level));
    // After 3 + 40 items these hold their own index, 43 to 57, which exposes a shift by one.
    for (int rest = 43; rest < 58; ++rest) items.push_back(std::to_string(rest));
    items.push_back("TC1");
    return items;
}

// The 23 items of a contract notice.
inline std::vector<std::string> contractNoticeItems(const std::string& shortCode = "005930") {
    // The first item is what the parser test reads back as customerID; shortCode stands at index
    // 8.
    return {"htsid01", "5012345601", "0000012345", "0000000000", "02", "0", "00", "0", shortCode, "10", "71900",
            "093354", "0", "2", "2", "01234", "10", "HONG", "Samsung", "10", "", "SamsungElec", "71900"};
}

// "flag|trId|count|" and the records joined by "^".
inline std::string frameText(std::string_view flag, std::string_view trId, std::string_view count,
                             const std::vector<std::vector<std::string>>& records) {
    // The count is written as given and not taken from records, so a test can send "001", 0 or a
    // count that doesn't fit.
    std::string text = std::string(flag) + "|" + std::string(trId) + "|" + std::string(count) + "|";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "^" : "") + joinedItems(records[i]);
    return text;
}

} // namespace vexo::testing
