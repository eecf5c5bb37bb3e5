#pragma once

#include <array>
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

        bool operator==(const Item&) const = default;

        VEXO_RECORD(Item, "DomesticShop.ProductResponse.Item",
            (std::string, baseDate, "basDt"),
            (std::string, shortCode, "srtnCd"), // the product number used everywhere else
            (std::string, isinCode, "isinCd"),
            (std::string, marketCategory, "mrktCtg"),
            (std::string, itemName, "itmsNm"), // the catalogue's grouping key
            (std::string, corporationNo, "crno"))

        // One catalogue row: exactly six cells, taken as they are, except that a short code of
        // seven characters keeps its last six (the portal's codes carry a leading letter).
        // GeneralError::incorrectArrayItems(source, count, 6) otherwise.
        static Item fromArray(std::span<const std::string_view> cells, std::string_view source);
    };

    struct Items {
        VEXO_RECORD(Items, "DomesticShop.ProductResponse.Items",
            (std::vector<Item>, item, "item"))
    };

    struct Body {
        VEXO_RECORD(Body, "DomesticShop.ProductResponse.Body",
            (std::int64_t, numOfRows, "numOfRows"),
            (std::int64_t, pageNo, "pageNo"),
            (std::int64_t, totalCount, "totalCount"),
            (std::optional<Items>, items, "items"))
    };

    struct Header {
        VEXO_RECORD(Header, "DomesticShop.ProductResponse.Header",
            (std::string, resultCode, "resultCode"),
            (std::string, resultMessage, "resultMsg"))
    };

    struct Response {
        VEXO_RECORD(Response, "DomesticShop.ProductResponse.Response",
            (Header, header, "header"),
            (Body, body, "body"))
    };

    VEXO_RECORD(ProductResponse, "DomesticShop.ProductResponse",
        (Response, response, "response"))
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
        VEXO_RECORD(ShopCredential, "VexoShop.ShopCredential",
            (std::string, openApiKey, "openApiKey", .hidden()))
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
