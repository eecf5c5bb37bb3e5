#include "vexome/market/index_requests.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::DomesticExtra {

namespace {

std::string code(auto value) { return std::string(codeOf(value)); }

} // namespace

IndexType AllIndicesResult::Block::indexType() const {
    if (marketName == "KRX") return IndexType::krx;
    if (marketName == "STK") return IndexType::kospi;
    if (marketName == "KOSDAQ") return IndexType::kosdaq;
    if (marketName == "테마") return IndexType::theme;
    return IndexType::krx;
}

Json IndexPriceRequest::body() const {
    return Json{{"idxIndMidclssCd", code(indexType)},
                {"trdDd", yyyyMMdd(date)},
                {"share", code(shareType)},
                {"money", code(moneyType)},
                {"bld", "dbms/MDC/STAT/standard/MDCSTAT00101"}};
}

Json IndexPortfolioRequest::body() const {
    return Json{{"indIdx", indexId},
                {"indIdx2", indexId2},
                {"trdDd", yyyyMMdd(date)},
                {"money", code(moneyType)},
                {"bld", "dbms/MDC/STAT/standard/MDCSTAT00601"}};
}

Json AllIndicesRequest::body() const {
    return Json{{"mktsel", code(market)}, {"bld", "dbms/comm/finder/finder_equidx"}};
}

} // namespace vexo::DomesticExtra

VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPriceResult::Output);
VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPriceResult);
VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPortfolioResult::Output);
VEXO_RECORD_CODEC(vexo::DomesticExtra::IndexPortfolioResult);
VEXO_RECORD_CODEC(vexo::DomesticExtra::AllIndicesResult::Block);
VEXO_RECORD_CODEC(vexo::DomesticExtra::AllIndicesResult);
