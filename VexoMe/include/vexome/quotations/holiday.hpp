#pragma once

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
struct HolidyResult : BrokerAnswer {
    // One calendar day; also a row of "data/holiday.csv".
    struct OutputDetail {
        std::string baseDate; // "yyyyMMdd"
        WeekdayDivision weekday = WeekdayDivision::sunday;
        YesNo businessDayOpened{};
        YesNo tradingDayOpened{};
        YesNo peningDay{};
        YesNo settlementDay{};

        VEXO_RECORD(OutputDetail, "HolidyResult.OutputDetail",
                    VEXO_FIELD(baseDate, "bass_dt"),
                    VEXO_FIELD(weekday, "wday_dvsn_cd"),
                    VEXO_FIELD(businessDayOpened, "bzdy_yn"),
                    VEXO_FIELD(tradingDayOpened, "tr_day_yn"),
                    VEXO_FIELD(peningDay, "opnd_yn"),
                    VEXO_FIELD(settlementDay, "sttl_day_yn"))

        static std::vector<std::string> symbols() { return fieldNames<OutputDetail>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };
    std::optional<std::vector<OutputDetail>> output;

    VEXO_RECORD(HolidyResult, "HolidyResult",
                VEXO_BROKER_ANSWER_FIELDS,
                VEXO_FIELD(output, "output"))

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
    Json body() const;
};

} // namespace Domestic

} // namespace vexo
