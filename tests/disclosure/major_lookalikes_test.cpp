#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "disclosure/major_apis.hpp"
#include "vexome/common/errors.hpp"

namespace vexo::testing {
namespace {

using ordered_json = nlohmann::ordered_json;

// A row of one API, changed a little, read as the result of the same or of a look-alike API.
struct LookAlike {
    std::string_view readAs;  // the request whose result decodes the answer
    std::string_view rowFrom; // the request whose hand-written row is sent
    std::vector<std::string_view> removed;
    std::vector<std::pair<std::string_view, std::string_view>> set; // added or overwritten
    std::string_view failsOn; // the key the error names; empty: the row decodes
    std::vector<std::pair<std::string_view, std::string_view>> holds = {}; // member, value once decoded
};

const std::vector<LookAlike> lookAlikes{
    // The partition-merger row: two keys a letter apart, each read under its own spelling.
    {"CompanyPartitionMergerDecisionRequest", "CompanyPartitionMergerDecisionRequest", {},
     {{"dvfcmp_atdv_lstmn_at", "new company listed"}, {"atdv_excmp_atdv_lstmn_atn", "survivor listed"}}, "",
     {{"partition_NewCompany_KeepListing", "new company listed"},
      {"afterPartition_SurvivingCompany_KeepListing", "survivor listed"}}},
    {"CompanyPartitionMergerDecisionRequest", "CompanyPartitionMergerDecisionRequest", {"dvfcmp_atdv_lstmn_at"},
     {{"dvfcmp_atdv_lstmn_atn", "x"}}, "dvfcmp_atdv_lstmn_at"},
    {"CompanyPartitionMergerDecisionRequest", "CompanyPartitionMergerDecisionRequest", {"atdv_excmp_atdv_lstmn_atn"},
     {{"atdv_excmp_atdv_lstmn_at", "x"}}, "atdv_excmp_atdv_lstmn_atn"},
    // Listing decision and listing: the same members under different share-count keys.
    {"OverseaListingDecisionRequest", "OverseaListingDecisionRequest", {"lstprstk_ostk_cnt", "lstprstk_estk_cnt"},
     {{"lststk_ostk_cnt", "1"}, {"lststk_estk_cnt", "2"}}, "lstprstk_ostk_cnt"},
    {"OverseaListingRequest", "OverseaListingRequest", {"lststk_ostk_cnt", "lststk_estk_cnt"},
     {{"lstprstk_ostk_cnt", "1"}, {"lstprstk_estk_cnt", "2"}}, "lststk_ostk_cnt"},
    {"OverseaDelistingRequest", "OverseaDelistingRequest", {"tredd"}, {}, "tredd"},
    // The two remaining issue limits of a convertible bond, each its own field.
    {"ConvertibleBondIssueDecisionRequest", "ConvertibleBondIssueDecisionRequest", {},
     {{"atcsc_rmislmt", "by the articles"}, {"rmislmt_lt70p", "below 70%"}}, "",
     {{"accordingArticle_RemainIssueLimit", "by the articles"},
      {"conversion_ConvertiblePriceAdjust_RemainIssueLimit", "below 70%"}}},
    {"ConvertibleBondIssueDecisionRequest", "ConvertibleBondIssueDecisionRequest", {"atcsc_rmislmt"}, {},
     "atcsc_rmislmt"},
    {"ConvertibleBondIssueDecisionRequest", "ConvertibleBondIssueDecisionRequest", {"rmislmt_lt70p"}, {},
     "rmislmt_lt70p"},
    // "ex_rt" is an exchange ratio in one bond row and an exercise ratio in the other.
    {"ExchangeableBondIssueDecisionRequest", "ExchangeableBondIssueDecisionRequest", {}, {{"ex_rt", "100%"}}, "",
     {{"exchangeRatio", "100%"}, {"submitExemptionReason", "submitExemptionReason"}}},
    {"WarrantBondIssueDecisionRequest", "WarrantBondIssueDecisionRequest", {}, {{"ex_rt", "100%"}}, "",
     {{"exerciseRatio", "100%"}}},
    {"ContingentConvertibleBondIssueDecisionRequest", "ContingentConvertibleBondIssueDecisionRequest", {},
     {{"bdis_mthn", "x"}, {"abmg", "x"}, {"atcsc_rmislmt", "x"}}, ""},
    {"ContingentConvertibleBondIssueDecisionRequest", "ContingentConvertibleBondIssueDecisionRequest", {"dbtrs_sc"}, {},
     "dbtrs_sc"},
    // Capital increase and free issue agree up to field 8 only.
    {"CapitalIncreaseDecisionRequest", "FreeIssueOfNewStockDecisionRequest", {}, {}, "fdpp_fclt"},
    {"PaidOrFreeIssueOfNewStockDecisionRequest", "PaidOrFreeIssueOfNewStockDecisionRequest", {"piic_nstk_ostk_cnt"},
     {{"nstk_ostk_cnt", "1"}}, "piic_nstk_ostk_cnt"},
    // Tangible assets: the acquisition's price is read from its own key only.
    {"TangibleAssetsInheritanceDecisionRequest", "TangibleAssetsInheritanceDecisionRequest", {},
     {{"trfdtl_trfprc", "transfer price"}}, "", {{"inheritanceDetail_TransferPrice", "inheritanceDetail_TransferPrice"}}},
    {"TangibleAssetsInheritanceDecisionRequest", "TangibleAssetsTransferDecisionRequest", {}, {}, "inhdtl_inhprc"},
    {"TangibleAssetsTransferDecisionRequest", "TangibleAssetsInheritanceDecisionRequest", {}, {}, "trfdtl_trfprc"},
    {"AssetsTransferEtcPutbackOptionRequest", "AssetsTransferEtcPutbackOptionRequest", {"ast_inhtrf_prc"}, {},
     "ast_inhtrf_prc"},
    // Other corporations' securities: one key, two spellings of the member.
    {"OtherCoporationStockInvestmentSecuritiesTransferDecisionRequest",
     "OtherCoporationStockInvestmentSecuritiesTransferDecisionRequest", {}, {{"iscmp_tisstk", "100"}}, "",
     {{"issueCompany_IssuedTotalStock", "100"}}},
    {"OtherCoporationStockInvestmentSecuritiesInheritanceDecisionRequest",
     "OtherCoporationStockInvestmentSecuritiesInheritanceDecisionRequest", {}, {{"iscmp_tisstk", "100"}}, "",
     {{"issueCompany_issuedTotalStock", "100"}}},
    {"OtherCoporationStockInvestmentSecuritiesInheritanceDecisionRequest",
     "OtherCoporationStockInvestmentSecuritiesInheritanceDecisionRequest", {"l6m_tpa_nstkaq_atn"}, {},
     "l6m_tpa_nstkaq_atn"},
    // Transfers read as acquisitions fail at the first key the acquisition has alone.
    {"BusinessInheritanceDecisionRequest", "BusinessTransferDecisionRequest", {}, {}, "inh_bsn"},
    {"BusinessTransferDecisionRequest", "BusinessTransferDecisionRequest", {"popt_ctr_cn"}, {}, "popt_ctr_cn"},
    {"StockRelatedBondInheritanceDecisionRequest", "StockRelatedBondTransferDecisionRequest", {}, {},
     "l6m_tpa_nstkaq_atn"},
    {"StockRelatedBondInheritanceDecisionRequest", "StockRelatedBondInheritanceDecisionRequest", {},
     {{"aqd", "acquired"}}, ""},
    {"StockRelatedBondTransferDecisionRequest", "StockRelatedBondTransferDecisionRequest", {"aqd"}, {}, "aqd"},
    // Treasury stock: each row its own decision date; the cancellation has no broker.
    {"TreasuryStockDisposalDecisionRequest", "TreasuryStockDisposalDecisionRequest", {"dp_dd"},
     {{"bddd", "2024-03-04"}}, "dp_dd"},
    {"TreasuryStockGainDecisionRequest", "TreasuryStockDisposalDecisionRequest", {}, {}, "aqpln_stk_ostk"},
    {"TreasuryStockGainTrustContractCancelDecisionRequest", "TreasuryStockGainTrustContractCancelDecisionRequest", {},
     {{"cs_iv_bk", "broker"}}, ""},
    {"TreasuryStockGainTrustContractCancelDecisionRequest", "TreasuryStockGainTrustContractCancelDecisionRequest",
     {"ctr_pd_bfcc_edd"}, {{"ctr_pd_atcc_edd", "2024-12-31"}}, "ctr_pd_bfcc_edd"},
    {"TreasuryStockGainTrustContractSignDecisionRequest", "TreasuryStockGainTrustContractSignDecisionRequest",
     {"cs_iv_bk"}, {}, "cs_iv_bk"},
    // The stock exchange row's most recent year under its own prefix.
    {"StockExchangeTransferDecisionRequest", "StockExchangeTransferDecisionRequest", {"rbsnfdtl_tast"},
     {{"extr_tgcmp_tast", "1"}}, "rbsnfdtl_tast"},
    // A partition is no merger: the merger row begins with its method.
    {"CompanyMergerDecisionRequest", "CompanyPartitionDecisionRequest", {}, {}, "mg_mth"},
    {"CompanyPartitionDecisionRequest", "CompanyPartitionDecisionRequest", {"dvrgsprd"}, {}, "dvrgsprd"},
};

TEST(MajorLookAlikes, EachRowReadsOnlyTheKeysOfItsOwnTable) {
    for (const auto& lookAlike : lookAlikes) {
        const MajorApi& reader = majorApi(lookAlike.readAs);
        SCOPED_TRACE(std::string(lookAlike.readAs) + " reading " + std::string(lookAlike.rowFrom) + ", failing on \"" +
                     std::string(lookAlike.failsOn) + "\"");
        ordered_json row = rowOf(majorApi(lookAlike.rowFrom));
        for (const auto key : lookAlike.removed) ASSERT_EQ(row.erase(std::string(key)), 1u) << key;
        for (const auto& [key, value] : lookAlike.set) row[std::string(key)] = value;
        const std::string answer = answerWithRows({row});
        if (!lookAlike.failsOn.empty()) {
            try {
                reader.decode(answer);
                ADD_FAILURE() << "decoded";
            } catch (const DecodingError& error) {
                EXPECT_EQ(error.which(), DecodingError::Case::keyNotFound) << error.text();
                EXPECT_EQ(error.path(), "list[0]." + std::string(lookAlike.failsOn)) << error.text();
            }
            continue;
        }
        const auto decoded = reader.decode(answer);
        ASSERT_TRUE(decoded.list);
        ASSERT_EQ(decoded.list->size(), 1u);
        const MajorRow& fields = decoded.list->front();
        for (const auto& [member, value] : lookAlike.holds) {
            const auto found = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == member; });
            ASSERT_NE(found, fields.end()) << member;
            EXPECT_EQ(found->second, value) << member;
        }
        // What the row does not read is not written again.
        const auto& written = decoded.encoded["list"][0];
        EXPECT_EQ(written.size(), reader.fieldCount);
        const ordered_json own = rowOf(reader);
        for (const auto& [key, value] : lookAlike.set) {
            if (own.contains(std::string(key))) continue;
            EXPECT_FALSE(written.contains(std::string(key))) << key;
        }
    }
}

} // namespace
} // namespace vexo::testing
