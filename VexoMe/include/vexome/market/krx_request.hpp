#pragma once

#include <string>

#include "vexome/common/codes.hpp"
#include "vexome/common/request.hpp"

namespace vexo {

// "http://<host>" of the exchange's market-data portal, from the service-host settings.
std::string krxDomain();

// The portal serves every statistic from one path, chosen by the form's "bld" field.
inline constexpr std::string_view krxDataPath = "/comm/bldAttendant/getJsonData.cmd";

// The page the portal expects its data requests to come from.
HeaderMap krxHeaders();

// Every exchange-portal request: a form post over plain HTTP, no credential.
template <class Result>
struct KrxRequest : Request<Result> {
    std::string domain() const { return krxDomain(); }
    std::string url() const { return std::string(krxDataPath); }
    Method method() const { return Method::post; }
    HeaderMap header() const { return krxHeaders(); }
};

// The market code of an entry of the portal's index and product lists.
enum class KrxMarketCode { undefined, stock, kosdaq, krx, gbl };
constexpr auto codeTable(KrxMarketCode) {
    using E = KrxMarketCode;
    return makeCodeTable<E>("KrxMarketCode", {{E::undefined, "undefined", ""},
                                              {E::stock, "stock", "STK"},
                                              {E::kosdaq, "kosdaq", "KSQ"},
                                              {E::krx, "krx", "KRX"},
                                              {E::gbl, "gbl", "GBL"}});
}

namespace DomesticExtra {

// Unit of share counts in an answer.
enum class ShareType { unitOne, unitThousand, unitMiliion };
constexpr auto codeTable(ShareType) {
    using E = ShareType;
    return makeCodeTable<E>("DomesticExtra.ShareType",
                            {{E::unitOne, "unitOne", "1"}, {E::unitThousand, "unitThousand", "2"},
                             {E::unitMiliion, "unitMiliion", "3"}},
                            true);
}

// Unit of money amounts in an answer.
enum class MoneyType { moneyWon, moneyThounsand, moneyMillion, moneyBillion };
constexpr auto codeTable(MoneyType) {
    using E = MoneyType;
    return makeCodeTable<E>("DomesticExtra.MoneyType",
                            {{E::moneyWon, "moneyWon", "1"}, {E::moneyThounsand, "moneyThounsand", "2"},
                             {E::moneyMillion, "moneyMillion", "3"}, {E::moneyBillion, "moneyBillion", "4"}},
                            true);
}

} // namespace DomesticExtra

} // namespace vexo
