#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vexome/common/dates.hpp"
#include "vexome/common/request.hpp"

namespace vexo {

namespace DomesticShop {

// One page of the public-data portal's list of listed products.
struct ProductResponse {
    // One listed product; also a row of the product catalogue file.
    struct Item {
        std::string baseDate;
        std::string shortCode; // the product number used everywhere else
        std::string isinCode;
        std::string marketCategory;
        std::string itemName; // the catalogue's grouping key
        std::string corporationNo;

        bool operator==(const Item&) const = default;

        VEXO_RECORD(Item, "DomesticShop.ProductResponse.Item",
                    VEXO_FIELD(baseDate, "basDt"),
                    VEXO_FIELD(shortCode, "srtnCd"),
                    VEXO_FIELD(isinCode, "isinCd"),
                    VEXO_FIELD(marketCategory, "mrktCtg"),
                    VEXO_FIELD(itemName, "itmsNm"),
                    VEXO_FIELD(corporationNo, "crno"))

        // One catalogue row: exactly six cells, taken as they are, except that a short code of
        // seven characters keeps its last six (the portal's codes carry a leading letter).
        // GeneralError::incorrectArrayItems(source, count, 6) otherwise.
        static Item fromArray(std::span<const std::string_view> cells, std::string_view source);

        static std::vector<std::string> symbols() { return fieldNames<Item>(); }
        static std::map<std::string, std::string> localizedSymbols() { return {}; }
    };

    struct Items {
        std::vector<Item> item;
        VEXO_RECORD(Items, "DomesticShop.ProductResponse.Items", VEXO_FIELD(item, "item"))
    };

    struct Body {
        std::int64_t numOfRows = 0;
        std::int64_t pageNo = 0;
        std::int64_t totalCount = 0;
        std::optional<Items> items;
        VEXO_RECORD(Body, "DomesticShop.ProductResponse.Body",
                    VEXO_FIELD(numOfRows, "numOfRows"),
                    VEXO_FIELD(pageNo, "pageNo"),
                    VEXO_FIELD(totalCount, "totalCount"),
                    VEXO_FIELD(items, "items"))
    };

    struct Header {
        std::string resultCode;
        std::string resultMessage;
        VEXO_RECORD(Header, "DomesticShop.ProductResponse.Header",
                    VEXO_FIELD(resultCode, "resultCode"),
                    VEXO_FIELD(resultMessage, "resultMsg"))
    };

    struct Response {
        Header header;
        Body body;
        VEXO_RECORD(Response, "DomesticShop.ProductResponse.Response",
                    VEXO_FIELD(header, "header"),
                    VEXO_FIELD(body, "body"))
    };

    Response response;
    VEXO_RECORD(ProductResponse, "DomesticShop.ProductResponse", VEXO_FIELD(response, "response"))
};

// The short code as the catalogue keeps it: one of seven characters loses its first (the
// portal's codes carry a leading letter); any other is kept as it is.
std::string catalogueShortCode(std::string_view shortCode);

// "https://<host>" of the public-data portal, from the service-host settings.
std::string publicDataDomain();

// One page of the product list. The service key travels as a query item, so the request is
// never traced (the trace line would show the whole address).
struct ProductRequest : Request<ProductResponse> {
    std::string openApiKey;
    std::optional<Date> baseDate; // "basDt" is sent only when set
    std::int64_t pageNo = 0;

    std::string domain() const { return publicDataDomain(); }
    std::string url() const { return "/1160100/service/GetKrxListedInfoService/getItemInfo"; }
    bool traceable() const { return false; }
    Json body() const;
};

} // namespace DomesticShop

// The client of the public-data product list, holding the service key.
class VexoShop {
public:
    using Item = DomesticShop::ProductResponse::Item;

    // The content of shop-server.json. The key is a secret: it is never printed.
    struct ShopCredential {
        std::string openApiKey;
        VEXO_RECORD(ShopCredential, "VexoShop.ShopCredential", VEXO_FIELD(openApiKey, "openApiKey").hidden())
    };

    // Reads the key file; throws its read error or its decoding error.
    explicit VexoShop(const std::filesystem::path& jsonUrl);

    const ShopCredential credential;

    // One page for the base date: the total count the portal announces and the page's products.
    // An answer without "items" throws GeneralError::emptyData("getProduct(<date>,<page>)");
    // the frame's failures are thrown unchanged.
    std::pair<std::int64_t, std::vector<Item>> getProduct(Date baseDate, std::int64_t pageNo) const;

    // Every product for the base date, page after page until the total count is reached, the
    // total is 0 or a page brings nothing new. Prints "get pageNo: <n>" before and
    // "got pageNo: <n> - <gathered>/<total>" after each page; a failing page prints its error
    // and ends the paging with what was gathered. Never throws.
    std::vector<Item> getAllProduct(Date baseDate) const;
};

// The platform's default text of an instant: "yyyy-MM-dd HH:mm:ss +0000" in UTC.
std::string defaultDateText(Date date);

} // namespace vexo
