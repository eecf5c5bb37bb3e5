/*
 * Logs in and out at the broker, places and cancels orders, and lists the account's holdings.
 * onLogin sets credential and account together and onLogout clears them together; the order and
 * balance commands reach the account through loggedInAccount, which throws without a login. The
 * order commands check their words from left to right and send nothing until all of them pass.
 */
#include <string>

#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "record_rendering.hpp"
#include "text_helpers.hpp"
#include "vexome/broker/domestic_balance.hpp"
#include "vexome/broker/domestic_order.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

namespace {

// A price of -8282 asks for a market order in "buy" and "sell".
constexpr std::int64_t marketPriceMarker = -8282;
// A quantity of -82 in "cancel" cancels what is left of the order.
constexpr std::int64_t wholeQuantityMarker = -82;
// A limit price of 99 is refused and 100 passes. The market marker lies below this bound, so it
// has to be tested apart from it.
constexpr std::int64_t lowestPrice = 100;

// Success is judged by the presence of output alone; the result code and messages are printed only
// without it. The label brings its own blanks, since none are added around it.
template <class OrderAnswer>
void printOrderAnswer(const OrderAnswer& answer, const std::string& itemName, std::string_view orderNoLabel) {
    if (answer.output)
        printLine("Success " + itemName + std::string(orderNoLabel) + answer.output->orderNo + " at " +
                  answer.output->orderTime);
    else
        printLine("Failed " + answer.answer.resultCode + " " + answer.answer.messageCode + " " + answer.answer.message);
}

// The rows are printed before the file is written, so they are still shown when the write throws.
// The "wrote" line appears only after writeCsv has returned.
template <class Row>
void writeRows(const std::vector<Row>& rows, std::string_view file, bool localized) {
    for (const Row& row : rows) printLine(renderRecord(row));
    const auto path = workingFileUrl(file);
    writeCsv(rows, path, false, localized, &LocalContext::shared());
    printLine("wrote " + path.filename().string() + " with " + std::to_string(rows.size()));
}

} // namespace

// The reference points into the object that `account` owns, so it must not be kept beyond a
// logout.
VexoAccount& VexoConsole::loggedInAccount() {
    if (!account) throw GeneralError(GeneralError::Case::invalidAccessToken);
    return *account;
}

void VexoConsole::onLogin(bool isMock) {
    // A running login is never replaced: it takes a logout first.
    if (account) {
        printLine("Already loginged");
        return;
    }
    std::optional<Credential> read = VexoCredential::fromServerFile(isMock);
    // Built apart from the members, so a login that fails or throws leaves the console logged out
    // with both members unchanged.
    auto candidate = std::make_unique<VexoAccount>(*read);
    // A login that could not be stored would not survive the run: it is not taken.
    if (!candidate->login()) {
        printLine("Failed: the login could not be saved to profile.json");
        return;
    }
    // Moved only now, after the candidate was made from it and its login was stored.
    credential = std::move(read);
    account = std::move(candidate);
    printLine("Success");
}

void VexoConsole::onLogout() {
    // Without an account there is nothing to revoke or save, so a logout then also reports
    // success.
    const bool saved = account ? account->logout() : true;
    // The broker has revoked the token either way: this run is logged out.
    credential.reset();
    account.reset();
    if (!saved) {
        printLine("Failed: the token is revoked, but profile.json could not be saved and still holds it; "
                  "the next start resumes that login until profile.json can be written");
        return;
    }
    printLine("Success");
}

// Prints the unknown code itself, so callers just return on nullopt.
std::optional<ShopContext::Item> VexoConsole::orderableProduct(const std::string& shortCode) const {
    auto product = getProduct(ByShortCode{shortCode});
    if (!product) printLine("No product " + shortCode);
    return product;
}

// Shared by "buy" and "sell", which differ only in the order type and the wording. The product is
// looked up first because its name is needed for the answer line.
void VexoConsole::placeOrder(OrderType type, const Arguments& args) {
    const bool buying = type == OrderType::buy;
    if (args.size() != 3) {
        printLine(buying ? "Missing buy paramters: buy (PNO) (PRICE) (QUANTITY)"
                         : "Missing sell paramters: sell (PNO) (PRICE) (QUANTITY)");
        return;
    }
    auto product = orderableProduct(args[0]);
    if (!product) return;
    auto price = decimalInteger(args[1]);
    // -8282 passes as the marker, while -1 and 99 are refused.
    if (!price || (*price != marketPriceMarker && *price < lowestPrice)) {
        printLine("Invalid price: " + args[1]);
        return;
    }
    auto quantity = decimalInteger(args[2]);
    // The whole-quantity marker belongs to "cancel": -82 is refused here like any number below 1.
    if (!quantity || *quantity < 1) {
        printLine("Invalid quantity: " + args[2]);
        return;
    }
    Contract contract{args[0], type, *price == marketPriceMarker ? OrderDivision::marketPrice : OrderDivision::limits,
                      *quantity, *price};
    // Buy lines carry two blanks after the label, sell lines one: readers of the output rely on it.
    printOrderAnswer(loggedInAccount().orderStock(contract), product->itemName,
                     buying ? " orderNo:  " : " orderNo: ");
}

void VexoConsole::onBuy(const Arguments& args) { placeOrder(OrderType::buy, args); }

void VexoConsole::onSell(const Arguments& args) { placeOrder(OrderType::sell, args); }

// Asks about a limit order only, so the market marker is refused here as a price below the lowest
// one.
void VexoConsole::onBuyCheck(const Arguments& args) {
    if (args.size() != 2) {
        printLine("Missing buy check paramters: buy check (PNO) (PRICE)");
        return;
    }
    auto product = orderableProduct(args[0]);
    if (!product) return;
    auto price = decimalInteger(args[1]);
    if (!price || *price < lowestPrice) {
        printLine("Invalid price: " + args[1]);
        return;
    }
    auto answer = loggedInAccount().canOrderStock(args[0], OrderDivision::limits, *price);
    if (answer.output)
        printLine("Success " + product->itemName + " " + renderRecord(*answer.output));
    else
        printLine("Failed " + answer.answer.resultCode + " " + answer.answer.messageCode + " " + answer.answer.message);
}

// The words are the product number, the order number and the quantity.
void VexoConsole::onCancel(const Arguments& args) {
    if (args.size() != 3) {
        printLine("Missing cancel paramters: cancel (PNO) (QUANTITY)");
        return;
    }
    auto product = orderableProduct(args[0]);
    if (!product) return;
    // Only an empty order number is refused here; anything else goes on as the text that was
    // typed.
    if (args[1].empty()) {
        printLine("Invalid orderNo: " + args[1]);
        return;
    }
    auto quantity = decimalInteger(args[2]);
    if (!quantity || (*quantity != wholeQuantityMarker && *quantity < 1)) {
        printLine("Invalid quantity: " + args[2]);
        return;
    }
    // -82 is passed on as 0. A typed 0 was refused above, so a 0 in the contract comes only from
    // the marker.
    ContractCancel cancel{args[0], args[1], *quantity == wholeQuantityMarker ? 0 : *quantity};
    printOrderAnswer(loggedInAccount().cancelOrder(cancel), product->itemName, " orderNo: ");
}

void VexoConsole::onOpenBag() {
    const Domestic::BalanceResult balance = loggedInAccount().getStockBalance();
    // A failed write of the holdings ends the command before the totals.
    if (balance.output1) writeRows(*balance.output1, accountStocksFile, localization);
    // A part missing from the answer is skipped, and its file from an earlier run stays as it is.
    if (balance.output2) writeRows(*balance.output2, accountAmountFile, localization);
}

} // namespace vexo
