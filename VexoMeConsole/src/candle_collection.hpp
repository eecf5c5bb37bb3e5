#pragma once

// What the minute and the period candle collectors share: their guard, their handling of the
// broker's refusals and the storing of what they collected.

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "vexome/broker/broker_answer.hpp"
#include "vexome/common/errors.hpp"

namespace vexo {

// The broker answered, but refused ("rt_cd" other than "0", as for a rate limit). Such an answer
// carries no candles, which must not be taken for the end of the data.
class BrokerRefusedError : public Error {
public:
    BrokerRefusedError(const std::string& messageCode, const std::string& message);
};

// Throws BrokerRefusedError unless the answer is an accepted one.
void requireAccepted(const BrokerAnswer& answer);

// Whether a collection of the product may start: none is running ("Already candle collecting")
// and the product number can name its files (checked before anything is asked).
bool mayCollect(const std::optional<std::string>& running, const std::string& productNo);

// Holds `currentCandleShortCode` for one collection and clears it on every way out.
class CandleCollectionGuard {
public:
    CandleCollectionGuard(std::optional<std::string>& slot, const std::string& productNo) : slot_(slot) {
        slot_ = productNo;
    }
    ~CandleCollectionGuard() { slot_.reset(); }
    CandleCollectionGuard(const CandleCollectionGuard&) = delete;
    CandleCollectionGuard& operator=(const CandleCollectionGuard&) = delete;

private:
    std::optional<std::string>& slot_;
};

// Stores the candles (newest first) with `write` into the period's file of the newest
// candle's day and prints "wrote <file> with <n>"; false, after saying why, when there are none
// or the writing fails.
template <class Candle>
bool storeCandles(const std::vector<Candle>& candles, const std::string& productNo, CandleFilePeriod period,
                  const std::function<void(const std::vector<Candle>&, const std::filesystem::path&)>& write) {
    if (candles.empty()) {
        printLine("No price items");
        return false;
    }
    try {
        const auto file = candleFileUrl(productNo, period, candles.front().stockBusinessDate);
        write(candles, file);
        printLine("wrote " + file.filename().string() + " with " + std::to_string(candles.size()));
    } catch (const std::exception& error) {
        printLine(errorText(error));
        return false;
    }
    return true;
}

} // namespace vexo
