#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "candle_store.hpp"
#include "command_table.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/broker/credential.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/context/index_context.hpp"
#include "vexome/context/shop_context.hpp"
#include "vexome/market/shop_client.hpp"
#include "vexome/quotations/minute_price.hpp"
#include "vexome/quotations/quotation_codes.hpp"

namespace vexo {

// The console: the product catalogue itself, and the holder of everything a command needs.
// Commands run one at a time on the thread that reads them; a handler's failure ends it and
// `run` prints the error as the command's last line.
class VexoConsole : public ShopContext {
public:
    using VexoCommand = vexo::VexoCommand;
    using Arguments = std::vector<std::string>;

    // The start-up: folders, the last login, localized names, catalogue, index list, and
    // "005930" made current. Nothing in it stops the program.
    VexoConsole();

    // One-shot with arguments, interactive without; the process exit code.
    int run(const Arguments& programArguments);
    // Runs one parsed command; false only when there is none.
    bool run(std::optional<VexoCommand> command, const Arguments& args, const std::string& line);

    bool isLoggedIn() const { return account != nullptr; }
    bool localized() const { return localization; }
    std::optional<std::string> currentCandleShortCode;
    IndexContext indexContext;
    static constexpr std::int64_t maxCandleDay = 250;

    // Catalogue and calendar.
    void onLoadShop();
    void onLoadIndex();
    void onUpdateShop();
    void onLook(const Arguments& args);
    void onUpdateIndex();
    void onHoliday(const Arguments& args);
    // True when the Korean day of the date is not a business day: the remembered answer, else
    // data/holiday.csv, else the broker's calendar, which is then merged into the file.
    bool checkHoliday(Date date);

    // Login, orders and balance.
    void onLogin(bool isMock);
    void onLogout();
    void onBuy(const Arguments& args);
    void onBuyCheck(const Arguments& args);
    void onSell(const Arguments& args);
    void onCancel(const Arguments& args);
    void onOpenBag();

    // Favourites and localization.
    void onLoves();
    void onLove(const Arguments& args);
    void onHate(const Arguments& args);
    void onLocalizeNames();
    void onLocalizeOnOff(const Arguments& args);
    static void printLoveTab(const std::string& page, const std::vector<VexoProfile::Love>& loves);

    // Collected market data: price snapshots, investor flows, short-selling balances, rankings
    // and indices. Each collector prints its own progress and failures.
    // True when the snapshot was stored; never throws.
    bool getCurrentPrice(const std::string& productNo, bool printConsole);
    void onNow(const Arguments& args);
    void onNowAll(const Arguments& args);
    // True once the answer is handled, rows or none; every failure is thrown.
    bool getInvestor(const std::string& productNo);
    void onInvestor(const Arguments& args);
    void onInvestorAll(const Arguments& args);
    // The last year, or from `startAt` on; false only for a product the catalogue lacks.
    bool getShorts(const std::string& productNo, std::optional<Date> startAt);
    // Where a resumed collection starts: the day after the newest stored day.
    static std::optional<Date> getShortsLastDate(const std::string& productNo);
    void onShorts(const Arguments& args);
    void onShortsAll(const Arguments& args);
    void onTop(const Arguments& args);
    void onTopAll(const Arguments& args);
    void onIndex(const Arguments& args);
    void onIndexPortfolio(const Arguments& args);

    // Candles. A collection holds currentCandleShortCode while it runs; each gives true when it
    // wrote the product's file and reports its own failures.
    // Today's minute candles, paged back from now to 09:00, into data/<PNO>/min/candle-<day>.csv.
    bool getCandle(const std::string& productNo);
    // Daily or weekly candles in windows of 99 periods back from now (from `startDate` first
    // when given) until `count` are in, merged into the product's period file.
    bool getCandle(const std::string& productNo, PeriodDivision period, std::int64_t count,
                   std::optional<Date> startDate);
    // The date of the newest stored candle of the product's period file; a candle without trades
    // counts as the day before. Nothing for a file without candles; a missing file throws.
    static std::optional<Date> getLatestDateFromCandle(const std::string& productNo, PeriodDivision period);
    void onCandle(const Arguments& args);
    void onCancleAll(const Arguments& args);
    void onCandleDay(const Arguments& args);
    void onCandleWeek(const Arguments& args);
    void onCandleDayAll(const Arguments& args);
    void onCandleWeekAll(const Arguments& args);
    void onCandleValidate(const Arguments& args);

    // Candle databases: the "db" command's handlers, and the candle store's operations under the
    // console's names (candle_store.hpp does the work).
    using CandleFileGroups = candle_store::MinuteFileGroups;
    void onDB(const Arguments& args);
    void onCandleDB_Build(const Arguments& args);
    void onCandleDB_Validate(const Arguments& args);
    void onCandleDB_Count(const Arguments& args);
    void onCandleDB_Select(const Arguments& args);
    CandleFileGroups collectCandleMinuteFiles(const std::optional<std::string>& productNo,
                                              const std::optional<std::string>& year,
                                              const std::optional<std::string>& month,
                                              const std::optional<std::string>& day);
    bool buildCandleMinuteDB(const std::string& productNo, const std::vector<std::filesystem::path>& csvFiles,
                             bool removeOldDB, bool trimAfterMarket);
    static std::filesystem::path candleMinuteDBPath(const std::string& productNo, const std::string& year);
    bool isCandleMinuteDBExisted(const std::string& productNo, const std::string& year);
    bool validateCandleMinuteDB(const std::string& productNo, const std::string& year, bool trimAfterMarket);
    std::int64_t countCandleMinunteDB(const std::string& productNo, const std::string& year);
    std::vector<MinutePriceResult::OutputPrice> selectCandleMinuteDB(const std::string& productNo, int year, int month,
                                                                     int day, std::optional<int> hour);

    // News, realtime and the price-file repair.
    void onNews(const Arguments& args);
    void onNewsAll();
    void onReal(const Arguments& args);
    // Every catalogue product's price files mended where a comma split a cell; "FINISHED".
    void onTest_001();

private:
    void lastLogin();
    void loadLocalName();
    bool buildCandleMinuteDB(const std::filesystem::path& to, const std::filesystem::path& from, bool trimAfterMarket);
    void placeOrder(OrderType type, const Arguments& args);
    // Saves the favourites; prints the failure and gives false when they could not be saved.
    bool savedFavourites();
    // The catalogue's product with that short code; prints "No product <code>" when there is none.
    std::optional<Item> orderableProduct(const std::string& shortCode) const;
    // The gate keeps logged-out lines away from the commands that use this; a call without a
    // login fails with invalidAccessToken rather than touching a missing account.
    VexoAccount& loggedInAccount();
    // One product of "test 001": its files in day order until one reads cleanly.
    void repairPrices(const std::string& productNo);

    std::optional<Credential> credential;
    std::unique_ptr<VexoAccount> account; // present exactly when logged in
    std::unique_ptr<VexoShop> shop;       // absent when shop-server.json could not be used
    bool localization = false;
};

} // namespace vexo
