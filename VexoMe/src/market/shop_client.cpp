/*
 * Fetches the public data portal's product catalogue, one page at a time or as a whole. VexoShop
 * reads its key from a settings file, puts it into each ProductRequest, and unwraps the items and
 * the total from the nested answer. getAllProduct calls getProduct with rising page numbers until
 * the total is reached, a page adds nothing, or a page fails. Short codes read from array rows are
 * shortened on the way in.
 */
#include "vexome/market/shop_client.hpp"

#include <chrono>
#include <cstdio>

#include "vexome/common/files.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/query.hpp"
#include "vexome/common/service_hosts.hpp"
#include "vexome/common/record_codec.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

namespace DomesticShop {

namespace {

// Counts the bytes that start a character, so a multi-byte UTF-8 character counts once.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isUtf8Continuation(c)) ++count;
    return count;
}

// The last `count` characters of a UTF-8 text.
std::string lastCharacters(std::string_view text, std::size_t count) {
    // Walks back from the end and counts only lead bytes, so the cut never falls inside a
    // character. A text with fewer characters than asked for comes back whole.
    std::size_t begin = text.size();
    for (std::size_t seen = 0; begin > 0 && seen < count;) {
        --begin;
        if (!isUtf8Continuation(text[begin])) ++seen;
    }
    return std::string(text.substr(begin));
}

} // namespace

// A seven-character code loses its first character: "A005930" becomes "005930". A code of any
// other length is returned unchanged.
std::string catalogueShortCode(std::string_view shortCode) {
    if (characterCount(shortCode) == 7) return lastCharacters(shortCode, 6);
    return std::string(shortCode);
}

ProductResponse::Item ProductResponse::Item::fromArray(std::span<const std::string_view> cells,
                                                      std::string_view source) {
    Item item = fromRow<Item>(cells, source);
    // Done here so that rows read from an array carry the shortened code.
    item.shortCode = catalogueShortCode(item.shortCode);
    return item;
}

std::string publicDataDomain() { return serviceBase(Service::publicData, "https"); }

// The numbers are sent as text. With 9999 rows to a page, a longer list needs further pageNo
// values; "basDt" is left out when no base date is set.
Json ProductRequest::body() const {
    Json body{{"numOfRows", "9999"},
              {"pageNo", std::to_string(pageNo)},
              {"resultType", "json"},
              {"serviceKey", openApiKey}};
    if (baseDate) body["basDt"] = yyyyMMdd(*baseDate);
    return body;
}

} // namespace DomesticShop

std::string defaultDateText(Date date) {
    using namespace std::chrono;
    // Rounds down, not towards zero, so times before 1970 stay on the right day: half a second
    // before the epoch gives 1969-12-31 23:59:59.
    const auto seconds = floor<std::chrono::seconds>(date);
    const auto day = floor<days>(seconds);
    const year_month_day ymd(day);
    const hh_mm_ss time(seconds - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld +0000", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

VexoShop::VexoShop(const std::filesystem::path& jsonUrl)
    : credential(decodeJson<ShopCredential>(std::string_view(readWholeFile(jsonUrl, settingsFileLimit)))) {}

// Returns the portal's total for the whole query beside the rows of this one page. An answer
// without "items" throws emptyData, naming the date and page.
std::pair<std::int64_t, std::vector<VexoShop::Item>> VexoShop::getProduct(Date baseDate, std::int64_t pageNo) const {
    DomesticShop::ProductRequest request;
    request.openApiKey = credential.openApiKey;
    request.baseDate = baseDate;
    request.pageNo = pageNo;
    auto answer = send(request);
    auto& body = answer.response.body;
    if (!body.items)
        throw GeneralError::emptyData("getProduct(" + defaultDateText(baseDate) + "," + std::to_string(pageNo) + ")");
    return {body.totalCount, std::move(body.items->item)};
}

// Doesn't pass on a standard exception from a page: the error is printed and the products gathered
// so far are returned, which may be none. With a total of 20000 and full pages, pages 1 and 2 give
// 19998 rows, page 3 gives the last 2, and the walk stops.
std::vector<VexoShop::Item> VexoShop::getAllProduct(Date baseDate) const {
    std::vector<Item> products;
    for (std::int64_t pageNo = 1;; ++pageNo) {
        printLine("get pageNo: " + std::to_string(pageNo));
        // Declared outside the try block because the stop test after it needs both values.
        std::int64_t totalCount = 0;
        std::size_t added = 0;
        try {
            auto [total, items] = getProduct(baseDate, pageNo);
            totalCount = total;
            added = items.size();
            products.insert(products.end(), std::make_move_iterator(items.begin()),
                            std::make_move_iterator(items.end()));
        } catch (const std::exception& error) {
            printLine(errorText(error));
            return products;
        }
        printLine("got pageNo: " + std::to_string(pageNo) + " - " + std::to_string(products.size()) + "/" +
                  std::to_string(totalCount));
        // A page that adds nothing ends the paging too, whatever the total claims: the portal
        // would otherwise be asked for empty pages without end.
        if (totalCount <= 0 || static_cast<std::int64_t>(products.size()) >= totalCount || added == 0)
            return products;
    }
}

} // namespace vexo

VEXO_RECORD_CODEC(vexo::DomesticShop::ProductResponse::Item);
VEXO_RECORD_CODEC(vexo::DomesticShop::ProductResponse::Items);
VEXO_RECORD_CODEC(vexo::DomesticShop::ProductResponse::Body);
VEXO_RECORD_CODEC(vexo::DomesticShop::ProductResponse::Header);
VEXO_RECORD_CODEC(vexo::DomesticShop::ProductResponse::Response);
VEXO_RECORD_CODEC(vexo::DomesticShop::ProductResponse);
VEXO_RECORD_CODEC(vexo::VexoShop::ShopCredential);
