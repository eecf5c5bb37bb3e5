#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "vexo_context.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/merge_rows.hpp"
#include "vexome/quotations/holiday.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

namespace {

using CalendarDay = HolidyResult::OutputDetail;

// The broker's rows replace the stored rows of their days; the calendar stays oldest first.
std::vector<CalendarDay> mergedCalendar(const std::vector<CalendarDay>& fetched, std::vector<CalendarDay>&& stored) {
    return mergeReplacingKeys(fetched, std::move(stored), &CalendarDay::baseDate, std::less<>());
}

} // namespace

bool VexoConsole::checkHoliday(Date date) {
    const std::string day = yyyyMMdd(date);
    VexoContext& context = VexoContext::shared();
    if (auto remembered = context.holidayAnswer(day)) return *remembered;

    const auto calendarFile = workingFileUrl(holidayFile);
    try {
        const bool holiday = isHoliday(readCsv<CalendarDay>(calendarFile, true, &LocalContext::shared()), day);
        context.setHolidayAnswer(day, holiday);
        return holiday;
    } catch (const std::exception& error) {
        // A missing, unreadable or incomplete calendar sends the question to the broker.
        printLine(errorText(error));
    }

    // Without a login there is no one to ask: invalidAccessToken reaches the caller.
    HolidyResult answer = loggedInAccount().getHolyday(day);
    if (answer.output) {
        try {
            mergeCsv(*answer.output, calendarFile, mergedCalendar, localization, &LocalContext::shared());
        } catch (const std::exception& error) {
            printLine(errorText(error));
        }
    }
    const bool holiday = answer.isHoliday(day);
    context.setHolidayAnswer(day, holiday);
    return holiday;
}

} // namespace vexo
