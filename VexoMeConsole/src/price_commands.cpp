/*
 * Takes snapshots of current prices and merges each into the month file of its business day.
 * getCurrentPrice does the whole round for one product: request, optional display, merge and
 * pause. onNow runs it for a single product, onNowAll for the catalogue.
 */
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "month_files.hpp"
#include "product_runner.hpp"
#include "record_rendering.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/merge_rows.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/common/path_parts.hpp"
#include "vexome/quotations/capture_price.hpp"

namespace vexo {

namespace {

// A snapshot replaces the stored one of the same second; the month stays newest first.
std::vector<CapturePrice> newestCaptureFirst(const std::vector<CapturePrice>& added,
                                             std::vector<CapturePrice>&& stored) {
    return mergeReplacingKeys(added, std::move(stored), &CapturePrice::stockDateTime, std::greater<>());
}

} // namespace

// Exceptions end here as a printed line and false, so callers only look at the result. A snapshot
// of 20230817 goes into the file named by 20230801.
bool VexoConsole::getCurrentPrice(const std::string& productNo, bool printConsole) {
    try {
        // Checked first, so a text that cannot be part of a path costs no request.
        requirePathPart(productNo, PathPart::productNo);
        CurrentPriceResult answer = loggedInAccount().getCurrentPrice(productNo);
        if (!answer.output) {
            printLine("Invalid result's output for " + productNo);
            return false;
        }
        // The moment the answer arrived, not the one it was asked at.
        const std::vector<CapturePrice> snapshot{CapturePrice(now(), std::move(*answer.output))};
        if (printConsole) printLine(renderRecord(snapshot.front()));
        // Price files keep the plain field names whatever the localization.
        mergeCsv(snapshot, priceFileUrl(productNo, monthFileDay(snapshot.front().stockBusinessDate)),
                 newestCaptureFirst);
    } catch (const std::exception& error) {
        printLine(errorText(error));
        return false;
    }
    // Reached only after a stored snapshot; the failing ways out return without a pause.
    pauseFor(snapshotPause);
    return true;
}

void VexoConsole::onNow(const Arguments& args) {
    const std::optional<std::string> productNo = chosenProductNo(*this, args);
    if (!productNo) return;
    // A failed request leaves the current product as it was.
    if (getCurrentPrice(*productNo, false)) setCurrent(*productNo);
}

void VexoConsole::onNowAll(const Arguments&) {
    forEveryProduct(*this, [this](const Item& product) {
        // Asked again for each product, so a pass that runs past midnight follows the new day. The
        // return leaves only this step: on a holiday every product prints its own holiday line.
        if (endsOnHoliday(*this)) return;
        printLine(doneLine(getCurrentPrice(product.shortCode, false), product.shortCode));
    });
}

} // namespace vexo
