/*
 * Holds the steps the collecting commands have in common: choosing a product, walking the
 * catalogue, and wording the outcome.
 */
#include "product_runner.hpp"

#include <exception>

#include "console_output.hpp"
#include "vexome/common/errors.hpp"

namespace vexo {

std::optional<std::string> chosenProductNo(const VexoConsole& console, const VexoConsole::Arguments& args) {
    // The argument is handed on as typed; whether it names a product is not checked here.
    if (!args.empty()) return args.front();
    if (auto current = console.currentShortCode()) return current;
    printLine("Invalid productNo");
    return std::nullopt;
}

// An exception costs only its own product, and "FINISHED" is printed even if every step failed.
void forEveryProduct(const VexoConsole& console, const std::function<void(const ShopContext::Item&)>& step) {
    for (const ShopContext::Item& product : console.getAllProducts()) {
        try {
            step(product);
        } catch (const std::exception& error) {
            printLine(errorText(error));
        }
    }
    printLine("FINISHED");
}

bool isResumeWord(const VexoConsole::Arguments& args) {
    if (args.size() != 1) return false;
    std::string word = args.front();
    // Only the letters A to Z are changed, whatever the locale: "Resume" becomes "resume".
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word == "resume";
}

std::string doneLine(bool succeeded, const std::string& productNo) {
    return std::string("DONE ") + (succeeded ? "true " : "false ") + productNo;
}

bool endsOnHoliday(VexoConsole& console) {
    bool holiday = false;
    try {
        holiday = console.checkHoliday(now());
    } catch (const std::exception&) {
        // Not knowing is no reason to skip a product.
    }
    if (holiday) printLine("DONE today is holiday");
    return holiday;
}

} // namespace vexo
