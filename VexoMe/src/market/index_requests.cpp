/*
 * Maps the market names of the all-indices answer to index types and expands the codecs of the
 * index results.
 */
#include "vexome/market/index_requests.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::DomesticExtra {

namespace {

std::string code(auto value) { return std::string(codeOf(value)); }

} // namespace

// Names are compared byte for byte, and an unknown or empty one also gives krx. A krx result
// therefore doesn't prove that the name was "KRX".
IndexType AllIndicesResult::Block::indexType() const {
    if (marketName == "KRX") return IndexType::krx;
    if (marketName == "STK") return IndexType::kospi;
    if (marketName == "KOSDAQ") return IndexType::kosdaq;
    if (marketName == "테마") return IndexType::theme;
    return IndexType::krx;
}




} // namespace vexo::DomesticExtra

VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPriceResult::Output);
VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPriceResult);
VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPortfolioResult::Output);
VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPortfolioResult);
VEXO_RECORD_CODEC(vexo::DomesticExtra::AllIndicesResult::Block);
VEXO_RECORD_CODEC(vexo::DomesticExtra::AllIndicesResult);
