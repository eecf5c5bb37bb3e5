/*
 * Asks the broker for volume rankings and stores each one in a file named by its kind and the
 * moment of asking. onTop handles the one kind given as argument and also prints it as a table;
 * onTopAll goes through a fixed list of kinds and only stores them. Both share fetchRanking and
 * storeRanking, and a ranking the broker did not send is reported and not stored.
 */
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "collector_pauses.hpp"
#include "console.hpp"
#include "console_output.hpp"
#include "data_paths.hpp"
#include "text_helpers.hpp"
#include "vexome/common/csv_table.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/pacing.hpp"
#include "vexome/context/local_context.hpp"
#include "vexome/quotations/volume_rank.hpp"

namespace vexo {

namespace {

using Ranked = VolumeRankResult::OutputDetail;

// onTopAll asks for the kinds in this order.
constexpr std::array everyKind{BelongClassCode::averageVolume, BelongClassCode::volumeIncreaseRate,
                               BelongClassCode::averageVolumeTurnoverRate, BelongClassCode::transactionValue,
                               BelongClassCode::averageTransactionValueTurnoverRate};

constexpr std::int64_t nameWidth = 20;
// The number form of maxSpace needs n + n / 3 columns for n characters. "999,999" needs 9 and
// fits, while "1,234,567" needs 12, so a price of a million comes back ungrouped and unpadded.
constexpr std::int64_t priceWidth = 10;
// Nine digits still fit: "999,999,999" is 11 characters and needs 14 columns.
constexpr std::int64_t volumeWidth = 15;
// Fifteen digits just fit: with their commas they are 19 characters and need 19 + 6 = 25 columns.
constexpr std::int64_t amountWidth = 25;
// Passing this third argument selects the number form of maxSpace; the value itself is not used
// there.
constexpr std::int64_t groupedBy = 3;

// "0" unless the one argument is a decimal integer, which is then written plainly ("+3", "03": "3").
std::string kindText(const VexoConsole::Arguments& args) {
    if (args.size() == 1)
        if (const std::optional<std::int64_t> number = decimalInteger(args.front())) return std::to_string(*number);
    return "0";
}

// The ranking's rows; prints the broker's code and message and gives nothing when it sent none.
std::optional<std::vector<Ranked>> fetchRanking(VexoAccount& account, BelongClassCode kind) {
    VolumeRankResult answer = account.getVolumeRanking(RankingOption{DivisionClassCode::all, kind});
    // A missing list differs from an empty one: an empty list is returned as it is, and the
    // callers still write a file for it.
    if (!answer.output) {
        printLine("Error " + answer.answer.messageCode + " " + answer.answer.message);
        return std::nullopt;
    }
    return std::move(*answer.output);
}

// A new file of the kind, named by the moment the ranking was asked for.
void storeRanking(const std::vector<Ranked>& rows, BelongClassCode kind, Date asked, bool localized) {
    const auto path = topProductsUrl(kind, asked);
    writeCsv(rows, path, false, localized, &LocalContext::shared());
    printLine("wrote " + path.filename().string() + " with " + std::to_string(rows.size()));
}

void printRanking(const std::vector<Ranked>& rows) {
    printLine("랭킹  단축상품코드  상품명  가격  평균거래량  누적거래대금");
    for (const Ranked& row : rows)
        printLine(row.dataRank + " " + row.shortProductNo + " " + maxSpace(row.htsProductName, nameWidth) + " " +
                  maxSpace(row.currentStockPrice, priceWidth, groupedBy) + " " +
                  maxSpace(row.averageVolume, volumeWidth, groupedBy) + " " +
                  maxSpace(row.accumulatedTradingAmount, amountWidth, groupedBy));
}

} // namespace

void VexoConsole::onTop(const Arguments& args) {
    const std::string text = kindText(args);
    const std::optional<BelongClassCode> kind = fromCode<BelongClassCode>(text);
    if (!kind) {
        printLine("Incorrect belong type: " + text);
        return;
    }
    printLine("TOP: " + std::string(description(*kind)));
    // Taken before the request, so the file name tells when the ranking was asked for, however
    // long the answer takes.
    const Date asked = now();
    const std::optional<std::vector<Ranked>> rows = fetchRanking(loggedInAccount(), *kind);
    if (!rows) return;
    // Printed before it is stored, so the table is already on the console if writing the file
    // throws.
    printRanking(*rows);
    storeRanking(*rows, *kind, asked, localization);
}

void VexoConsole::onTopAll(const Arguments&) {
    for (BelongClassCode kind : everyKind) {
        // A kind that fails is reported; the next one is still asked for.
        try {
            // Each kind gets its own moment, and the login is looked up inside the try, so an
            // exception from it is also reported per kind.
            const Date asked = now();
            const std::optional<std::vector<Ranked>> rows = fetchRanking(loggedInAccount(), kind);
            if (!rows) continue;
            storeRanking(*rows, kind, asked, localization);
            // Reached only after a stored ranking; a kind that gave none or threw moves on to the
            // next without this pause.
            pauseFor(bulkStepPause);
        } catch (const std::exception& error) {
            printLine(errorText(error));
        }
    }
    printLine("FINISHED");
}

} // namespace vexo
