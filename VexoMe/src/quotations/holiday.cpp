/*
 * Decides from the rows of a holiday result whether a date is a holiday, and builds the request
 * for such rows. The member function checks that there is output and leaves the search to the free
 * function.
 */
#include "vexome/quotations/holiday.hpp"
#include "vexome/common/record_codec.hpp"

#include "quotation_headers.hpp"

namespace vexo {

// The first row with the date decides, and anything but yes counts as a holiday. A date without a
// row throws, so absent data is not taken for either answer.
bool isHoliday(std::span<const HolidyResult::OutputDetail> rows, std::string_view date) {
    for (const auto& row : rows)
        if (row.baseDate == date) return row.businessDayOpened != YesNo::yes;
    throw GeneralError(GeneralError::Case::noData);
}

bool HolidyResult::isHoliday(std::string_view date) const {
    if (!output) throw GeneralError(GeneralError::Case::noData);
    return vexo::isHoliday(*output, date);
}

namespace Domestic {

HolidayRequest::HolidayRequest(Credential credential, std::string token, std::string base)
    : OrderRequest(std::move(credential), std::move(token)), baseDate(std::move(base)) {}

HeaderMap HolidayRequest::header() const { return personalHeaders(*this, "CTCA0903R"); }

// The blank continuation keys always ask for the first page.

} // namespace Domestic

} // namespace vexo

VEXO_RECORD_CODEC(vexo::HolidyResult::OutputDetail);
VEXO_RECORD_CODEC(vexo::HolidyResult);
