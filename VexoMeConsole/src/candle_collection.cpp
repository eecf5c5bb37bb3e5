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
    if (running) {
        printLine("Already candle collecting");
        return false;
    }
    if (!isPathPart(productNo, PathPart::productNo)) {
        printLine(InvalidPathPartError(PathPart::productNo, productNo).text());
        return false;
    }
    return true;
}

std::optional<std::string> commandProduct(const VexoConsole& console, const VexoConsole::Arguments& args) {
    if (!args.empty()) return args.front();
    if (auto current = console.currentShortCode()) return current;
    printLine("Invalid productNo");
    return std::nullopt;
}

void forEveryProduct(const VexoConsole& console, const std::function<void(const std::string& productNo)>& step) {
    for (const VexoConsole::Item& product : console.getAllProducts()) step(product.shortCode);
    printLine("FINISHED");
}

std::string doneLine(bool succeeded, const std::string& productNo) {
    return std::string("DONE ") + (succeeded ? "true " : "false ") + productNo;
}

std::string lowerCased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace vexo
