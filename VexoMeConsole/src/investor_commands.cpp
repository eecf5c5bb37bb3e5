/*
 * Collects the investor volumes of one product or of every product and merges the rows into month
 * files. Both commands go through getInvestor, which asks the broker once for each product and
 * then pauses.
 */
#include <string>

#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "month_files.hpp"
#include "product_runner.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/quotations/investor_volume.hpp"

namespace vexo {

bool VexoConsole::getInvestor(const std::string& productNo) {
    // The result is not needed: the call is there to throw on an unusable number before the broker
    // is asked.
    requirePathPart(productNo, PathPart::productNo);
    InvestorVolumeResult answer = loggedInAccount().getInvestorVolume(productNo);
    if (answer.output) {
        printLine("Total output: " + std::to_string(answer.output->size()) + " productNo: " + productNo);
        mergeIntoMonthFiles(
            *answer.output, [&](const std::string& monthDay) { return investorFileUrl(productNo, monthDay); },
            localization);
    }
    // Also runs when the answer had no rows, which keeps the requests of onInvestorAll apart.
    pauseFor(brokerPagePause);
    return true;
}

void VexoConsole::onInvestor(const Arguments& args) {
    if (const std::optional<std::string> productNo = chosenProductNo(*this, args)) getInvestor(*productNo);
}

void VexoConsole::onInvestorAll(const Arguments&) {
    forEveryProduct(*this, [this](const Item& product) {
        // Asked again for each product, ahead of its request.
        if (endsOnHoliday(*this)) return;
        printLine(doneLine(getInvestor(product.shortCode), product.shortCode));
    });
}

} // namespace vexo
