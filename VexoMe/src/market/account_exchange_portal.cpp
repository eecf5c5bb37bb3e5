/*
 * Offers the exchange portal's queries as account methods: each fills in a request, fixes the
 * units where the request has them, and hands it to send. Amounts are asked for in single shares
 * and in won, so callers don't choose a scale.
 */
#include "vexome/broker/account.hpp"
#include "vexome/common/query.hpp"
#include "vexome/market/exchange_portal.hpp"

namespace vexo {

using namespace DomesticExtra;

IndexPriceResult VexoAccount::getIndexPrice(IndexType indexType, Date date) {
    IndexPriceRequest request;
    request.date = date;
    request.indexType = indexType;
    request.shareType = ShareType::unitOne;
    request.moneyType = MoneyType::moneyWon;
    return send(request);
}

IndexPortfolioResult VexoAccount::getIndexPortfolio(const std::string& indexId, const std::string& indexId2,
                                                    Date date) {
    IndexPortfolioRequest request;
    request.indexId = indexId;
    request.indexId2 = indexId2;
    request.date = date;
    request.moneyType = MoneyType::moneyWon;
    return send(request);
}

// No index type is chosen here; the answer's blocks carry a market name, which Block::indexType
// turns into one.
AllIndicesResult VexoAccount::getAllIndices() {
    AllIndicesRequest request;
    request.market = AllIndicesRequest::MarketSelection::all;
    return send(request);
}

// Leaves the range unset, which makes the request's body() ask the finder for all markets.
ShortSellingBalanceResult VexoAccount::getShortSellingBalance() {
    ShortSellingBalanceRequest request;
    request.shareType = ShareType::unitOne;
    request.moneyType = MoneyType::moneyWon;
    return send(request);
}

// Setting the range switches body() to the query for one security between two dates; the result
// type stays the same.
ShortSellingBalanceResult VexoAccount::getShortSellingBalance(const std::string& isinCode, Date startDate,
                                                              Date endDate) {
    ShortSellingBalanceRequest request;
    request.range = ShortSellingBalanceRequest::DataRange{isinCode, startDate, endDate};
    request.shareType = ShareType::unitOne;
    request.moneyType = MoneyType::moneyWon;
    return send(request);
}

} // namespace vexo
