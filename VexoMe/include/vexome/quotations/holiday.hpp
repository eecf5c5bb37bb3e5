#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo {

enum class WeekdayDivision { sunday, monday, tueday, wednesday, thursday, friday, saturday };

constexpr auto codeTable(WeekdayDivision) {
    using E = WeekdayDivision;
    return makeCodeTable<E>("WeekdayDivision", {
        {E::sunday, "sunday", "01"},
        {E::monday, "monday", "02"},
        {E::tueday, "tueday", "03"},
        {E::wednesday, "wednesday", "04"},
        {E::thursday, "thursday", "05"},
        {E::friday, "friday", "06"},
        {E::saturday, "saturday", "07"},
    });
}

// The market calendar from a base date on.
struct HolidyResult {
    // One calendar day; also a row of "data/holiday.csv".
    struct OutputDetail {
        VEXO_RECORD(OutputDetail, "HolidyResult.OutputDetail",
            (std::string, baseDate, "bass_dt"), // "yyyyMMdd"
            (WeekdayDivision, weekday, "wday_dvsn_cd"),
            (YesNo, businessDayOpened, "bzdy_yn"),
            (YesNo, tradingDayOpened, "tr_day_yn"),
            (YesNo, peningDay, "opnd_yn"),
            (YesNo, settlementDay, "sttl_day_yn"))
    };

    VEXO_RECORD(HolidyResult, "HolidyResult",
        (BrokerAnswer, answer, flat),
        (std::optional<std::vector<OutputDetail>>, output, "output"))

    // See the list form; GeneralError::noData also when the answer holds no list.
    bool isHoliday(std::string_view date) const;
};

// Whether the day ("yyyyMMdd") is a holiday by the first row for it: anything but a business
// day is one. GeneralError::noData when no row is for that day.
bool isHoliday(std::span<const HolidyResult::OutputDetail> rows, std::string_view date);

namespace Domestic {

// The first page of the calendar from `baseDate` on; the account number is not sent.
struct HolidayRequest : OrderRequest<HolidyResult> {
    std::string baseDate;

    HolidayRequest(Credential credential, std::string accessToken, std::string baseDate);

    std::string url() const { return "/uapi/domestic-stock/v1/quotations/chk-holiday"; }
    HeaderMap header() const;
    static constexpr auto bodyItems() {
        using R = HolidayRequest;
        return std::to_array<RequestItem<R>>({
            {"BASS_DT", member<&R::baseDate>},
            {"CTX_AREA_NK", " "},
            {"CTX_AREA_FK", " "},
        });
    }
};

} // namespace Domestic

} // namespace vexo
