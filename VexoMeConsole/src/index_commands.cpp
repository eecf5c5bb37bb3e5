/*
 * Fetches index prices and index portfolios and writes each answer that has rows to a CSV file of
 * its own. onIndex handles one index type and names the file by the time in the answer, while
 * onIndexPortfolio goes through the indices of indexContext with one moment for the requests and
 * the file names. Failures are not caught here and reach the caller.
 */
#include <string>
#include <vector>

#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "vexome/broker/account.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/context/local_context.hpp"
#include "vexome/market/index_requests.hpp"

namespace vexo {

void VexoConsole::onIndex(const Arguments& args) {
    using DomesticExtra::IndexType;
    // Used when no word is given. A word that names no type ends the command instead of falling
    // back to this.
    IndexType type = IndexType::krx;
    if (!args.empty()) {
        const std::optional<IndexType> named = fromCode<IndexType>(args.front());
        if (!named) {
            printLine("Invalid KRX index type");
            return;
        }
        type = *named;
    }
    // Read once, so the opening test and the request use the same time.
    const Date moment = now();
    if (isBeforeMarketOpenning(moment)) {
        printLine("Before market openning");
        return;
    }
    // Called on the class and not on the logged-in account, so no login is tested here.
    DomesticExtra::IndexPriceResult answer = VexoAccount::getIndexPrice(type, moment);
    if (answer.output.empty()) {
        printLine("empty result");
        return;
    }
    // The file is named by the portal's time; without one there is no name to give it.
    const std::optional<Date> stamped = answer.currentDate();
    if (!stamped)
        throw DecodingError(DecodingError::Case::dataCorrupted, "CURRENT_DATETIME", "not a time of the portal");
    writeCsv(answer.output, indexPriceFileUrl(*stamped, type), false, localization, &LocalContext::shared());
    printLine("DONE " + std::to_string(answer.output.size()) + " type: " + std::string(codeOf(type)));
}

void VexoConsole::onIndexPortfolio(const Arguments&) {
    const std::vector<IndexContext::Block> indices = indexContext.getAllIndices();
    // One moment for the whole run, also when it passes midnight.
    const Date moment = now();
    // The first failure ends the run: the indices after it keep their older files.
    for (const IndexContext::Block& index : indices) {
        // Checked before the request, so a code that cannot be part of a file name costs no call
        // and ends the run.
        const std::string code = requirePathPart(index.indexFullCode(), PathPart::indexCode);
        DomesticExtra::IndexPortfolioResult answer =
            VexoAccount::getIndexPortfolio(index.index1Code, index.index2Code, moment);
        if (answer.output.empty()) {
            printLine("empty result on " + code);
            // Skips the pause as well, so the next index is asked for at once.
            continue;
        }
        writeCsv(answer.output, indexPortfolioFileUrl(moment, index.indexType(), code), false, localization,
                 &LocalContext::shared());
        printLine("DONE " + std::to_string(answer.output.size()) + " " + code);
        pauseFor(bulkStepPause);
    }
}

} // namespace vexo
