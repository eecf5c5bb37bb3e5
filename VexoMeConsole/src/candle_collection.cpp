/*
 * Guards the start of a candle collection and turns a broker's refusal into an exception.
 */
#include "candle_collection.hpp"

#include "console_output.hpp"
#include "vexome/common/path_parts.hpp"

namespace vexo {

BrokerRefusedError::BrokerRefusedError(const std::string& messageCode, const std::string& message)
    : Error(caseText("brokerRefused", {messageCode, message})) {}

void requireAccepted(const BrokerAnswer& answer) {
    if (answer.resultCode != "0") throw BrokerRefusedError(answer.messageCode, answer.message);
}

bool mayCollect(const std::optional<std::string>& running, const std::string& productNo) {
    // One running collection blocks every other, whichever product it is for.
    if (running) {
        printLine("Already candle collecting");
        return false;
    }
    // Unlike a broker refusal, a bad number is printed, not thrown.
    if (!isPathPart(productNo, PathPart::productNo)) {
        printLine(InvalidPathPartError(PathPart::productNo, productNo).text());
        return false;
    }
    return true;
}

} // namespace vexo
