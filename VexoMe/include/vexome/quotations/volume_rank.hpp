/*
 * Defines a volume-ranking query, its answer rows and the codes that select a ranking. The share
 * class and ranking kind chosen by a caller become members of the request, and their code tables
 * supply the texts sent under two of its keys. The ranking kind also has a printed description and
 * a short file tag, so a new kind needs an entry in its table and a case in fileBelong. The market
 * codes defined here serve the foreign and institution total, not the volume ranking.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "vexome/broker/broker_answer.hpp"
#include "vexome/broker/auth_request.hpp"

namespace vexo {

// Which kind of share a ranking covers.
enum class DivisionClassCode { all, equity, preferredStock };

constexpr auto codeTable(DivisionClassCode) {
    using E = DivisionClassCode;
    return makeCodeTable<E>("DivisionClassCode", {
        {E::all, "all", "0"},
        {E::equity, "equity", "1"},
        {E::preferredStock, "preferredStock", "2"},
    });
}

// The ranking kind; the description is its printed form.
enum class BelongClassCode {
    averageVolume,
    volumeIncreaseRate,
    averageVolumeTurnoverRate,
    transactionValue,
    averageTransactionValueTurnoverRate,
};

constexpr auto codeTable(BelongClassCode) {
    using E = BelongClassCode;
    // The fourth text is the description and already begins with the code, so a printed value such
    // as "3:거래금액순" must not be used where the bare code "3" is expected.
    return makeCodeTable<E>("BelongClassCode", {
        {E::averageVolume, "averageVolume", "0", "0:평균거래량"},
        {E::volumeIncreaseRate, "volumeIncreaseRate", "1", "1:거래증가율"},
        {E::averageVolumeTurnoverRate, "averageVolumeTurnoverRate", "2", "2:평균거래회전율"},
        {E::transactionValue, "transactionValue", "3", "3:거래금액순"},
        {E::averageTransactionValueTurnoverRate, "averageTransactionValueTurnoverRate", "4", "4:평균거래금액회전율"},
    });
}

constexpr std::string_view description(BelongClassCode kind) { return descriptionOf(kind); }

// The tag that ranking file names carry.
constexpr std::string_view fileBelong(BelongClassCode kind) {
    // There is no default case, which lets a compiler warn when an enumerator is added without a
    // tag. Changing a tag changes the names that later files get, so files already written under
    // the old one would no longer match.
    switch (kind) {
    case BelongClassCode::averageVolume: return "av";
    case BelongClassCode::volumeIncreaseRate: return "vir";
    case BelongClassCode::averageVolumeTurnoverRate: return "avtr";
    case BelongClassCode::transactionValue: return "tv";
    case BelongClassCode::averageTransactionValueTurnoverRate: return "atvtr";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; the result is
    // then an empty view.
    return {};
}

inline std::ostream& operator<<(std::ostream& out, BelongClassCode kind) { return out << description(kind); }

// The market of the foreign/institution total.
enum class MarketDivisionCode { all, kospi, kosdaq };

constexpr auto codeTable(MarketDivisionCode) {
    using E = MarketDivisionCode;
    // The codes are four-character texts, so the leading zeros matter: "0001" is kospi, and "1" is
    // no code at all.
    return makeCodeTable<E>("MarketDivisionCode", {
        {E::all, "all", "0000"},
        {E::kospi, "kospi", "0001"},
        {E::kosdaq, "kosdaq", "1001"},
    });
}

// Holds the same two choices, with the same defaults, as StockVolumeRankRequest below; change the
// defaults in both places or the two will disagree.
struct RankingOption {
    DivisionClassCode divisionClass = DivisionClassCode::all;
    BelongClassCode belongClass = BelongClassCode::averageVolume;
};

struct VolumeRankResult {
    // One ranked product; also a row of the ranking tables.
    struct OutputDetail {
        // Even dataRank is text. Sorting rows by it as it stands would put "10" before "2", so
        // convert it first.
        VEXO_RECORD(OutputDetail, "VolumeRankResult.OutputDetail",
            (std::string, htsProductName, "hts_kor_isnm"),
            (std::string, shortProductNo, "mksc_shrn_iscd"),
            (std::string, dataRank, "data_rank"),
            (std::string, currentStockPrice, "stck_prpr"),
            (std::string, previousDayVariableRatioSign, "prdy_vrss_sign"),
            (std::string, previousDayVariableRatio, "prdy_vrss"),
            (std::string, previousDayDiffRatio, "prdy_ctrt"),
            (std::string, accumulatedVolume, "acml_vol"),
            (std::string, previousDayVolume, "prdy_vol"),
            (std::string, listedStockCount, "lstn_stcn"),
            (std::string, averageVolume, "avrg_vol"),
            (std::string, nDayBeforeClosingPriceDiffRatio, "n_befr_clpr_vrss_prpr_rate"),
            (std::string, volumeIncreaseRate, "vol_inrt"),
            (std::string, volumeTurnoverRate, "vol_tnrt"),
            (std::string, nDayVolumeTurnoverRate, "nday_vol_tnrt"),
            (std::string, averageTradingAmount, "avrg_tr_pbmn"),
            (std::string, tradingAmountTurnoverRate, "tr_pbmn_tnrt"),
            (std::string, nDayTradingAmountTurnoverRate, "nday_tr_pbmn_tnrt"),
            (std::string, accumulatedTradingAmount, "acml_tr_pbmn"))
    };

    // The optional is empty when there is no list, which a reader must tell apart from a ranking
    // with no rows.
    VEXO_RECORD(VolumeRankResult, "VolumeRankResult",
        (BrokerAnswer, answer, flat),
        (std::optional<std::vector<OutputDetail>>, output, "output"))
};

namespace Domestic {

// Served by the real server only: on a mock credential the frame refuses it before sending.
struct StockVolumeRankRequest : TokenRequest<VolumeRankResult> {
    DivisionClassCode divisionClass = DivisionClassCode::all;
    BelongClassCode belongClass = BelongClassCode::averageVolume;

    StockVolumeRankRequest(Credential credential, std::string accessToken, DivisionClassCode divisionClass,
                           BelongClassCode belongClass);

    // Gives false for a mock credential and true for a real one, so the result belongs to this
    // object and not to the type.
    bool isMockAvailable() const { return !credential.isMock; }
    std::string url() const { return "/uapi/domestic-stock/v1/quotations/volume-rank"; }
    HeaderMap header() const;
    static constexpr auto bodyItems() {
        using R = StockVolumeRankRequest;
        // Only two of the eleven items vary between requests. For preferredStock ranked by
        // transactionValue they take the codes "2" and "3". The fixed "0000" under
        // "FID_INPUT_ISCD" equals the code of MarketDivisionCode::all, but no member sets it, so
        // this request offers no choice of market.
        return std::to_array<RequestItem<R>>({
            {"FID_COND_MRKT_DIV_CODE", "J"},
            {"FID_COND_SCR_DIV_CODE", "20171"},
            {"FID_INPUT_ISCD", "0000"},
            {"FID_DIV_CLS_CODE", member<&R::divisionClass>},
            {"FID_BLNG_CLS_CODE", member<&R::belongClass>},
            {"FID_TRGT_CLS_CODE", "000000000"},
            {"FID_TRGT_EXLS_CLS_CODE", "000000"},
            {"FID_INPUT_PRICE_1", ""},
            {"FID_INPUT_PRICE_2", "1000000"},
            {"FID_VOL_CNT", ""},
            {"FID_INPUT_DATE_1", ""},
        });
    }
};

} // namespace Domestic

} // namespace vexo
