/*
 * Parses expiry text of the form YYYY-MM-DD HH:MM:SS into a date, and gives nullopt when the
 * length or a separator differs.
 */
#include <string>

#include "vexome/broker/auth_requests.hpp"

namespace vexo {

std::optional<Date> koreanDateTime(std::string_view text) {
    // The length is tested first, which keeps the fixed positions after it in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    std::string day;
    day.append(text.substr(0, 4)).append(text.substr(5, 2)).append(text.substr(8, 2));
    std::string time;
    time.append(text.substr(11, 2)).append(text.substr(14, 2)).append(text.substr(17, 2));
    return dateFrom(day, time);
}

std::optional<Date> TokenResult::accessTokenExpiredDate() const { return koreanDateTime(accessTokenExpired); }

} // namespace vexo
