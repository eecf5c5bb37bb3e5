#include "vexome/broker/domestic_balance.hpp"

#include "vexome/broker/domestic_order.hpp"
#include "vexome/common/record_codec.hpp"

namespace vexo::Domestic {

namespace {

HeaderMap pagedHeaders(const HeaderMap& base, bool isNext) {
    HeaderMap header = base;
    header["tr_cont"] = std::string(isNext ? "N" : " ");
    return header;
}

} // namespace

StockBalanceRequest::StockBalanceRequest(Credential credential, std::string token, bool next) : isNext(next) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap StockBalanceRequest::header() const {
    return pagedHeaders(tokenHeaders(transactionId("TTTC8434R", credential.isMock)), isNext);
}

Json StockBalanceRequest::body() const {
    return {
        {"CANO", accountNumber()},
        {"ACNT_PRDT_CD", accountProductCode()},
        {"AFHR_FLPR_YN", "N"},
        {"OFL_YN", " "},
        {"INQR_DVSN", "02"},
        {"UNPR_DVSN", "01"},
        {"FUND_STTL_ICLD_YN", "N"},
        {"FNCG_AMT_AUTO_RDPT_YN", "N"},
        {"PRCS_DVSN", "01"},
        {"CTX_AREA_FK100", " "},
        {"CTX_AREA_NK100", " "},
    };
}

StockPossibleOrderRequest::StockPossibleOrderRequest(Credential credential, std::string token, std::string product,
                                                     OrderDivision division, std::int64_t price, bool next)
    : productNo(std::move(product)), orderDivision(division), orderPrice(price), isNext(next) {
    this->credential = std::move(credential);
    this->accessToken = std::move(token);
}

HeaderMap StockPossibleOrderRequest::header() const {
    return pagedHeaders(tokenHeaders(transactionId("TTTC8908R", credential.isMock)), isNext);
}

Json StockPossibleOrderRequest::body() const {
    return {
        {"CANO", accountNumber()},
        {"ACNT_PRDT_CD", accountProductCode()},
        {"PDNO", productNo},
        {"ORD_UNPR", orderPriceText(orderDivision, orderPrice)},
        {"ORD_DVSN", orderDivisionCode(orderDivision)},
        {"CMA_EVLU_AMT_ICLD_YN", "N"},
        {"OVRS_ICLD_YN", "N"},
    };
}

} // namespace vexo::Domestic

VEXO_RECORD_CODEC(vexo::Domestic::BalanceResult::OutputStock);
VEXO_RECORD_CODEC(vexo::Domestic::BalanceResult::OutputAmount);
VEXO_RECORD_CODEC(vexo::Domestic::BalanceResult);
VEXO_RECORD_CODEC(vexo::Domestic::PossibleOrderResult::OutputPossibleDetail);
VEXO_RECORD_CODEC(vexo::Domestic::PossibleOrderResult);
