/*
 * Supplies the table entries for transfers of assets, securities, businesses and bonds and for
 * treasury stock, which majorApis() joins with the other parts.
 */
#include "disclosure/major_api_entries.hpp"
#include "vexome/disclosure/major_asset_transfers.hpp"
#include "vexome/disclosure/major_securities_transfers.hpp"
#include "vexome/disclosure/major_business_transfers.hpp"
#include "vexome/disclosure/major_treasury_stock.hpp"
#include "vexome/disclosure/major_bond_transfers.hpp"

namespace vexo::testing {

using namespace DomesticDart;
using entries::api;

// Transfer and inheritance entries come in pairs that are easy to swap. Both tangible-asset rows
// have 40 fields and both stock-related bond rows 41, so only their keys tell them apart, and
// path, type and row constant must be changed together. The putback option row is the shortest in
// the table with 6 fields: four head fields and two of its own. The spoiling test picks the fifth
// key and the last key of each row, so a row needs at least five fields, and six for these to be
// different keys.
std::vector<MajorApi> majorTransferApis() {
    return {
        MAJOR_API(AssetsTransferEtcPutbackOptionRequest, "/api/astInhtrfEtcPtbkOpt.json", 6, assetsTransferEtcPutbackOption),
        MAJOR_API(TangibleAssetsTransferDecisionRequest, "/api/tgastTrfDecsn.json", 40, tangibleAssetsTransferDecision),
        MAJOR_API(TangibleAssetsInheritanceDecisionRequest, "/api/tgastInhDecsn.json", 40, tangibleAssetsInheritanceDecision),
        MAJOR_API(OtherCoporationStockInvestmentSecuritiesTransferDecisionRequest, "/api/otcprStkInvscrTrfDecsn.json", 39, otherCoporationStockInvestmentSecuritiesTransferDecision),
        MAJOR_API(OtherCoporationStockInvestmentSecuritiesInheritanceDecisionRequest, "/api/otcprStkInvscrInhDecsn.json", 40, otherCoporationStockInvestmentSecuritiesInheritanceDecision),
        MAJOR_API(BusinessTransferDecisionRequest, "/api/bsnTrfDecsn.json", 41, businessTransferDecision),
        MAJOR_API(BusinessInheritanceDecisionRequest, "/api/bsnInhDecsn.json", 47, businessInheritanceDecision),
        MAJOR_API(TreasuryStockGainDecisionRequest, "/api/tsstkAqDecsn.json", 29, treasuryStockGainDecision),
        MAJOR_API(TreasuryStockDisposalDecisionRequest, "/api/tsstkDpDecsn.json", 32, treasuryStockDisposalDecision),
        MAJOR_API(TreasuryStockGainTrustContractSignDecisionRequest, "/api/tsstkAqTrctrCnsDecsn.json", 23, treasuryStockGainTrustContractSignDecision),
        MAJOR_API(TreasuryStockGainTrustContractCancelDecisionRequest, "/api/tsstkAqTrctrCcDecsn.json", 24, treasuryStockGainTrustContractCancelDecision),
        MAJOR_API(StockRelatedBondInheritanceDecisionRequest, "/api/stkrtbdInhDecsn.json", 41, stockRelatedBondInheritanceDecision),
        MAJOR_API(StockRelatedBondTransferDecisionRequest, "/api/stkrtbdTrfDecsn.json", 41, stockRelatedBondTransferDecision),
    };
}

} // namespace vexo::testing
