#pragma once

#include <cstdint>
#include <string>

#include "vexome/broker/credential.hpp"
#include "vexome/broker/order_types.hpp"
#include "vexome/broker/profile.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/common/errors.hpp"

namespace vexo {

// The answers are only named here: a caller includes the headers of those it reads.
struct Contract;
struct ContractCancel;
struct CurrentPriceResult;
struct HolidyResult;
struct InvestorVolumeResult;
struct MinutePriceResult;
struct PeriodPriceResult;
struct RankingOption;
struct VolumeRankResult;
enum class PeriodDivision;

namespace Domestic {
struct BalanceResult;
struct OrderResult;
struct OrderRevisionResult;
struct PossibleOrderResult;
} // namespace Domestic

namespace DomesticExtra {
struct AllIndicesResult;
struct IndexPortfolioResult;
struct IndexPriceResult;
struct ShortSellingBalanceResult;
enum class IndexType;
} // namespace DomesticExtra

// The broker refused to revoke the token: its code and its message (the domain "VexoLogout").
class LogoutError : public Error {
public:
    LogoutError(std::int64_t code, std::string message);
    static constexpr std::string_view domain = "VexoLogout";
    std::int64_t code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }

private:
    std::int64_t code_;
    std::string message_;
};

// The logged-in account: one credential for its whole life, and the persisted login state it
// inherits. Every broker call the system makes is one of its operations; each blocks until the
// broker has answered and returns the answer as it came, or throws the failure unchanged.
// The operations that need a login throw GeneralError::invalidAccessToken without one.
class VexoAccount : public VexoProfile {
public:
    explicit VexoAccount(Credential credential);

    const Credential& credential() const { return accountCredential; }
    std::string accountNo() const { return accountCredential.accountNo; }

    // --- Authentication ---
    // A new token every time; true once it is stored, false when it holds in memory only
    // because profile.json could not be saved.
    bool login();
    // Revokes the stored token and forgets the login; false when the broker revoked it but
    // profile.json could not be saved, so that the file still holds the token.
    bool logout();
    // A new realtime approval key, stored under the current login when there is one.
    std::string getApprovalKey();
    std::string hashKey(const std::string& json);
    // --- end of authentication ---

    // --- Domestic orders and balance ---
    Domestic::OrderResult orderStock(const Contract& contract);
    Domestic::OrderRevisionResult cancelOrder(const ContractCancel& cancel);
    // No revision of an order is offered yet: false once a login is known, never sends anything.
    bool changeOrder();
    // The first page of the balance.
    Domestic::BalanceResult getStockBalance();
    Domestic::PossibleOrderResult canOrderStock(const std::string& productNo, OrderDivision division,
                                                std::int64_t price);
    // --- end of domestic orders and balance ---

    // --- Quotations ---
    CurrentPriceResult getCurrentPrice(const std::string& productNo);
    // One page of today's minute candles ending at the time of day of `startTodayTime` in Korean
    // time; `more` asks for a follow-up page. Whether to ask again is the caller's decision.
    MinutePriceResult getMinutePrice(const std::string& productNo, Date startTodayTime, bool more);
    // The candles from the Korean day of `startDate` to that of `endDate`, taken as given, in
    // adjusted prices.
    PeriodPriceResult getPeriodPrice(const std::string& productNo, Date startDate, Date endDate,
                                     PeriodDivision period);
    // The real server only: GeneralError::unsupportedQueryAtMockServer on a mock credential.
    VolumeRankResult getVolumeRanking(RankingOption option);
    // The market calendar from `baseDate` ("yyyyMMdd", sent unchanged) on.
    HolidyResult getHolyday(const std::string& baseDate);
    InvestorVolumeResult getInvestorVolume(const std::string& productNo);
    // --- end of quotations ---

    // --- Exchange portal ---
    // The portal's public statistics: no login, no credential, no account object.
    static DomesticExtra::IndexPriceResult getIndexPrice(DomesticExtra::IndexType indexType, Date date);
    static DomesticExtra::IndexPortfolioResult getIndexPortfolio(const std::string& indexId,
                                                                 const std::string& indexId2, Date date);
    static DomesticExtra::AllIndicesResult getAllIndices();
    // The portal's product list for short-selling statistics.
    static DomesticExtra::ShortSellingBalanceResult getShortSellingBalance();
    // The daily balances of one product between the Korean days of the two dates.
    static DomesticExtra::ShortSellingBalanceResult getShortSellingBalance(const std::string& isinCode,
                                                                           Date startDate, Date endDate);
    // --- end of exchange portal ---

protected:
    // The stored token, or GeneralError::invalidAccessToken.
    std::string requireAccessToken() const;

private:
    Credential accountCredential;
};

} // namespace vexo
