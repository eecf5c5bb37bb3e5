/*
 * Gives the account its quotation calls. Each method builds one kind of request from the account's
 * credential, a token from requireAccessToken() and the caller's arguments, then returns what
 * send() makes of it. Date arguments become text here, before the request is built.
 */
#include "vexome/quotations/current_price.hpp"
#include "vexome/quotations/holiday.hpp"
#include "vexome/quotations/investor_volume.hpp"
#include "vexome/quotations/minute_price.hpp"
#include "vexome/quotations/period_price.hpp"
#include "vexome/quotations/volume_rank.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/common/query.hpp"

namespace vexo {

CurrentPriceResult VexoAccount::getCurrentPrice(const std::string& productNo) {
    return send(Domestic::StockCurrentPriceRequest(accountCredential, requireAccessToken(), productNo));
}

// Only the HHmmss text of startTodayTime reaches the request, so its date part has no effect.
MinutePriceResult VexoAccount::getMinutePrice(const std::string& productNo, Date startTodayTime, bool more) {
    return send(Domestic::StockTodayMinutePriceRequest(accountCredential, requireAccessToken(), productNo,
                                                       HHmmss(startTodayTime), more));
}

PeriodPriceResult VexoAccount::getPeriodPrice(const std::string& productNo, Date startDate, Date endDate,
                                              PeriodDivision period) {
    // The time of day in both dates is dropped, and the price type is fixed to adjusted, so
    // callers of this method cannot choose another.
    return send(Domestic::StockPeriodPriceRequest(accountCredential, requireAccessToken(), productNo,
                                                  yyyyMMdd(startDate), yyyyMMdd(endDate), period, PriceType::adjusted));
}

VolumeRankResult VexoAccount::getVolumeRanking(RankingOption option) {
    return send(Domestic::StockVolumeRankRequest(accountCredential, requireAccessToken(), option.divisionClass,
                                                 option.belongClass));
}

// The date is passed on as given, without a check of its form.
HolidyResult VexoAccount::getHolyday(const std::string& baseDate) {
    return send(Domestic::HolidayRequest(accountCredential, requireAccessToken(), baseDate));
}

InvestorVolumeResult VexoAccount::getInvestorVolume(const std::string& productNo) {
    return send(Domestic::InvestorVolumeRequest(accountCredential, requireAccessToken(), productNo));
}

} // namespace vexo
