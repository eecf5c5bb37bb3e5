#pragma once

// What the tests of the collecting commands share: the broker's quotation routes on the fake
// broker, a calendar row for the day, and the console object run in this process at a fixed
// moment with its pauses recorded and its lines captured.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "console.hpp"
#include "console_fixture.hpp"
#include "support/output_capture.hpp"
#include "support/pacing_swap.hpp"
#include "vexome/common/dates.hpp"

namespace vexo::testing {

inline constexpr std::string_view pricePath = "/uapi/domestic-stock/v1/quotations/inquire-price";
inline constexpr std::string_view investorPath = "/uapi/domestic-stock/v1/quotations/inquire-investor";
inline constexpr std::string_view volumeRankPath = "/uapi/domestic-stock/v1/quotations/volume-rank";

// The header lines of the investor and short-selling files.
inline constexpr std::string_view investorHeader =
    "stockBusinessDate,stockClosingPrice,previousDayVariableRatio,previousDayVariableRatioSign,"
    "personalNetBuyingQuantity,foreignNetBuyingQuantity,organizationNetBuyingQuantity,"
    "personalNetBuyingTradingAmount,foreignNetBuyingTradingAmount,organizationNetBuyingTradingAmount,"
    "personalBuyingVolume,foreignBuyingVolume,organizationBuyingVolume,personalBuyingTradingAmount,"
    "foreignBuyingTradingAmount,organizationBuyingTradingAmount,personalSellingVolume,foreignSellingVolume,"
    "organizationSellingVolume,personalSellingTradingAmount,foreignSellingTradingAmount,"
    "organizationSellingTradingAmount";
inline constexpr std::string_view shortsHeader = "stockBusinessDate,shortSellingBalanceQuantity,listedStockCount,"
                                                 "shortSellingBalanceAmount,marketCapital,shortSellingBalanceRatio";
// The cells after the date of every investor row that investorAnswer gives.
inline constexpr std::string_view investorRowCells =
    ",71500,-400,5,1503344,-1203344,-300000,107489,-86039,-21450,7503344,3203344,2300000,536489,229039,164450,"
    "6000000,4406688,2600000,429000,315078,185900";

// A moment given in Korean time.
Date koreanTime(std::string_view yyyyMMdd, std::string_view HHmmss);

// Bodies of broker answers: the usual envelope with the outputs given, and a refusal without any.
std::string brokerAnswer(const nlohmann::json& outputs);
std::string brokerRefusal(std::string_view code, std::string_view message);
// A current price whose price cell is the one given.
std::string currentPriceAnswer(std::string_view price = "71500");
// Investor rows of these days.
std::string investorAnswer(const std::vector<std::string>& days);
// Short-selling rows of these days ("yyyyMMdd") in the portal's form.
std::string shortsAnswer(const std::vector<std::string>& days);

// The fakes with their quotation routes, a catalogue of three products and a login.
class MarketTest : public ConsoleTest {
protected:
    MarketTest();

    void answer(std::string_view path, std::string body);
    void answerSequence(std::string_view path, const std::vector<std::string>& bodies);
    // data/holiday.csv holding the one day, open or not.
    void calendarDay(const std::string& day, bool open);
};

// The console object itself, made on first use in the fixture's folder, at `moment`.
class InProcessMarketTest : public MarketTest {
protected:
    InProcessMarketTest();

    VexoConsole& app();
    // Runs a command as the loop does: a failure becomes its printed line.
    void perform(VexoCommand command, const VexoConsole::Arguments& args = {});
    // The lines printed since the last call.
    std::vector<std::string> takeLines();

    Date moment = koreanTime("20310314", "103000");
    std::vector<std::chrono::nanoseconds> pauses;

private:
    CollectedLines printed;
    ScopedPause recordedPause{[this](std::chrono::nanoseconds length) { pauses.push_back(length); }};
    ScopedClock fixedClock{[this] { return moment; }};
    // Last, so that the console is gone before its lines, pauses and clock are put back.
    std::unique_ptr<VexoConsole> made;
};

} // namespace vexo::testing
