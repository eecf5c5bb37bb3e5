#pragma once

// What the minute and the period candle collectors share: their guard and their handling of the
// broker's refusals.

#include <optional>
#include <string>

#include "console.hpp"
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

} // namespace vexo
