#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_table.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/broker/credential.hpp"
#include "vexome/common/dates.hpp"
#include "vexome/context/index_context.hpp"
#include "vexome/context/shop_context.hpp"
#include "vexome/market/shop_client.hpp"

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

    // News, realtime and the price-file repair.
    void onNews(const Arguments& args);
    void onNewsAll();
    void onReal(const Arguments& args);
    // Every catalogue product's price files mended where a comma split a cell; "FINISHED".
    void onTest_001();

private:
    void lastLogin();
    void loadLocalName();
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
