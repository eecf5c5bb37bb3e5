/*
 * Checks how two kinds of account rows of the disclosure service are decoded: the short account
 * row, shared by the requests for one and for several companies, and the row of a full financial
 * statement. The Accounts tests register a prepared answer for a path on a fake server, send a
 * request and compare the row field by field. The AccountRows tests take the first row out of the
 * same two answers and decode it directly, after removing or changing keys. A change to either
 * answer therefore affects both groups.
 */
#include <gtest/gtest.h>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/accounts.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;

// The amounts and terms within the row all differ, so a field filled from a neighbouring key shows
// up in the comparison. The amounts are text with commas and are expected back as the same text.
constexpr std::string_view accountAnswer = R"json({"status":"000","message":"정상","list":[
    {"rcept_no":"20240312000736","bsns_year":"2023","stock_code":"005930","reprt_code":"11011",
     "account_nm":"유동자산","fs_div":"CFS","fs_nm":"연결재무제표","sj_div":"BS","sj_nm":"재무상태표",
     "thstrm_nm":"제 55 기","thstrm_dt":"2023.12.31 현재","thstrm_amount":"195,936,557,000,000",
     "thstrm_add_amount":"1,001","frmtrm_nm":"제 54 기","frmtrm_dt":"2022.12.31 현재",
     "frmtrm_amount":"218,470,581,000,000","frmtrm_add_amount":"2,002","bfefrmtrm_nm":"제 53 기",
     "bfefrmtrm_dt":"2021.12.31 현재","bfefrmtrm_amount":"218,163,185,000,000","ord":"1","currency":"KRW"}]})json";

// The raw string needs its "json" delimiter: the account name ends in a bracket followed by a
// quotation mark, which would close a raw string without one.
constexpr std::string_view fullStatementAnswer = R"json({"status":"000","message":"정상","list":[
    {"rcept_no":"20240312000736","reprt_code":"11012","bsns_year":"2023","corp_code":"00126380",
     "sj_div":"CIS","sj_nm":"포괄손익계산서","account_id":"ifrs-full_Revenue","account_nm":"수익(매출액)",
     "account_detail":"-","thstrm_nm":"제 55 기 반기","thstrm_amount":"60,005,533,000,000",
     "thstrm_add_amount":"123,750,000,000,000","frmtrm_nm":"제 54 기 반기","frmtrm_amount":"77,203,607,000,000",
     "frmtrm_q_nm":"제 54 기 2분기","frmtrm_q_amount":"77,200,000,000,000",
     "frmtrm_add_amount":"154,982,000,000,000","bfefrmtrm_nm":"제 53 기","bfefrmtrm_amount":"279,604,799,000,000",
     "ord":"7","currency":"KRW"}]})json";

class Accounts : public DisclosureTest {};

TEST_F(Accounts, AccountRowDecodesFieldByField) {
    dart.json("/api/fnlttSinglAcnt.json", std::string(accountAnswer));
    const auto result = send(SingleAccountRequest("k", "00126380", "2023", ReportCode::annual));
    ASSERT_TRUE(result.list);
    // front() on an empty list is undefined, so the test stops here unless there is exactly one
    // row.
    ASSERT_EQ(result.list->size(), 1u);
    const auto& row = result.list->front();
    EXPECT_EQ(row.receiptNo, "20240312000736");
    EXPECT_EQ(row.businessYear, "2023");
    EXPECT_EQ(row.productNo, "005930");
    // The report code and the statement division become enumerators, 11011 as annual and BS as
    // basis, while fs_div stays plain text.
    EXPECT_EQ(row.reportCode, ReportCode::annual);
    EXPECT_EQ(row.accountName, "유동자산");
    EXPECT_EQ(row.financialStatementDivision, "CFS");
    EXPECT_EQ(row.financialStatementName, "연결재무제표");
    EXPECT_EQ(row.statementDivision, StatementDivision::basis);
    EXPECT_EQ(row.statementName, "재무상태표");
    EXPECT_EQ(row.thisTermName, "제 55 기");
    EXPECT_EQ(row.thisTermDate, "2023.12.31 현재");
    EXPECT_EQ(row.thisTermAmount, "195,936,557,000,000");
    EXPECT_EQ(row.thisTermAccumulatedAmount, "1,001");
    EXPECT_EQ(row.formerTermName, "제 54 기");
    EXPECT_EQ(row.formerTermDate, "2022.12.31 현재");
    EXPECT_EQ(row.formerTermAmount, "218,470,581,000,000");
    EXPECT_EQ(row.formerTermAccumulatedAmount, "2,002");
    EXPECT_EQ(row.beforeFormerTermName, "제 53 기");
    EXPECT_EQ(row.beforeFormerTermDate, "2021.12.31 현재");
    EXPECT_EQ(row.beforeFormerTermAmount, "218,163,185,000,000");
    EXPECT_EQ(row.order, "1");
    EXPECT_EQ(row.currency, "KRW");
}

TEST_F(Accounts, SeveralCompaniesShareTheAccountRow) {
    dart.json("/api/fnlttMultiAcnt.json", std::string(accountAnswer));
    // Several company numbers go into one argument, parted by commas. The prepared answer still
    // holds one row, so what is checked is that this request decodes into the same row type.
    const auto result = send(MultipleAccountRequest("k", "00126380,00164779", "2023", ReportCode::annual));
    ASSERT_TRUE(result.list);
    EXPECT_EQ(result.list->front().productNo, "005930");
}

TEST_F(Accounts, FullStatementRowDecodesFieldByField) {
    dart.json("/api/fnlttSinglAcntAll.json", std::string(fullStatementAnswer));
    const auto result = send(SingleAccountAllFinancialStatementRequest("k", "00126380", "2023", ReportCode::half,
                                                                       FinancialStatementDivision::consolated));
    ASSERT_TRUE(result.list);
    ASSERT_EQ(result.list->size(), 1u);
    const auto& row = result.list->front();
    EXPECT_EQ(row.receiptNo, "20240312000736");
    EXPECT_EQ(row.reportCode, ReportCode::half);
    EXPECT_EQ(row.businessYear, "2023");
    EXPECT_EQ(row.corporationCode, "00126380");
    EXPECT_EQ(row.statementDivision, StatementDivision::comprehensiveIncome);
    EXPECT_EQ(row.statementName, "포괄손익계산서");
    EXPECT_EQ(row.accountId, "ifrs-full_Revenue");
    EXPECT_EQ(row.accountName, "수익(매출액)");
    EXPECT_EQ(row.accountDetail, "-");
    EXPECT_EQ(row.thisTermName, "제 55 기 반기");
    EXPECT_EQ(row.thisTermAmount, "60,005,533,000,000");
    EXPECT_EQ(row.thisTermAccumulatedAmount, "123,750,000,000,000");
    EXPECT_EQ(row.formerTermName, "제 54 기 반기");
    EXPECT_EQ(row.formerTermAmount, "77,203,607,000,000");
    // The former term has three amounts under similar keys: frmtrm_amount, frmtrm_q_amount for the
    // quarter and frmtrm_add_amount for the accumulated sum. Each has a value of its own here, so
    // mixing them up fails.
    EXPECT_EQ(row.formerTermQuaterName, "제 54 기 2분기");
    EXPECT_EQ(row.formerTermQuaterAmount, "77,200,000,000,000");
    EXPECT_EQ(row.formerTermAccumulatedAmount, "154,982,000,000,000");
    EXPECT_EQ(row.beforeFormerTermName, "제 53 기");
    EXPECT_EQ(row.beforeFormerTermAmount, "279,604,799,000,000");
    EXPECT_EQ(row.order, "7");
    EXPECT_EQ(row.currency, "KRW");
}

TEST(AccountRows, OptionalAmountsAreLeftOutAndTheRestKept) {
    auto row = nlohmann::json::parse(accountAnswer)["list"][0];
    // A key that is missing and a key that is null must both decode to no value.
    row.erase("thstrm_add_amount");
    row["frmtrm_add_amount"] = nullptr;
    // This division accepts any text, unlike sj_div, where an unknown word is an error.
    row["fs_div"] = "아무 글";
    const auto item = decodeJson<AccountResult::Item>(row);
    EXPECT_FALSE(item.thisTermAccumulatedAmount);
    EXPECT_FALSE(item.formerTermAccumulatedAmount);
    EXPECT_EQ(item.financialStatementDivision, "아무 글");
    const auto encoded = encodeJson(item);
    // The prepared row has 22 keys. The two amounts without a value are left out when encoding,
    // not written as null, which leaves 20.
    EXPECT_EQ(encoded.size(), 20u);
    EXPECT_EQ(encoded["reprt_code"], "11011");
    EXPECT_EQ(encoded["sj_div"], "BS");
    // Decoding and encoding once more must change nothing, so no key is lost or renamed on the
    // way.
    EXPECT_EQ(encodeJson(decodeJson<AccountResult::Item>(encoded)), encoded);

    // The full-statement row's look-alike keys are its own.
    auto full = nlohmann::json::parse(fullStatementAnswer)["list"][0];
    // These four keys are optional in the full-statement row; the row must still decode with all
    // of them gone at once.
    for (auto key : {"frmtrm_q_nm", "frmtrm_q_amount", "thstrm_add_amount", "frmtrm_add_amount"}) full.erase(key);
    EXPECT_NO_THROW(decodeJson<SingleAccountAllFinancialStatementResult::Item>(full));
}

TEST(AccountRows, EachRowNeedsItsOwnKeys) {
    const auto account = nlohmann::json::parse(accountAnswer)["list"][0];
    const auto full = nlohmann::json::parse(fullStatementAnswer)["list"][0];
    // A row of one kind read as the other fails on the first key the other lacks.
    try {
        decodeJson<SingleAccountAllFinancialStatementResult::Item>(account);
        ADD_FAILURE() << "an account row read as a full-statement row";
    } catch (const DecodingError& error) {
        // The account row also lacks account_id and account_detail, so the expected path depends
        // on the order in which the fields are read. Reordering them in the row type can change
        // which key is named here and in the next check.
        EXPECT_EQ(error.path(), "corp_code");
    }
    try {
        decodeJson<AccountResult::Item>(full);
        ADD_FAILURE() << "a full-statement row read as an account row";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.path(), "stock_code");
    }
    // Each tuple holds its own copy of a row, so erasing a key leaves `account` and `full` whole
    // for the other cases and for the checks after the loop. The flag says which row type the copy
    // is decoded as.
    for (auto [row, key, isAccount] : {std::tuple{account, "bfefrmtrm_dt", true}, std::tuple{full, "account_detail", false},
                                       std::tuple{account, "fs_nm", true}, std::tuple{full, "account_id", false}}) {
        row.erase(key);
        try {
            if (isAccount) decodeJson<AccountResult::Item>(row);
            else decodeJson<SingleAccountAllFinancialStatementResult::Item>(row);
            // Reached only when decoding did not throw, which means that a required key had been
            // treated as optional.
            ADD_FAILURE() << key << ": decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.path(), key);
        }
    }
    auto unknownDivision = account;
    // "IS5" begins like the known "IS" but must be refused: the whole word has to match. The check
    // with "IS" shows that the rest of the row was fine and the division alone caused the error.
    unknownDivision["sj_div"] = "IS5";
    EXPECT_THROW(decodeJson<AccountResult::Item>(unknownDivision), DecodingError);
    unknownDivision["sj_div"] = "IS";
    EXPECT_EQ(decodeJson<AccountResult::Item>(unknownDivision).statementDivision, StatementDivision::income);
    auto unknownReport = full;
    // The same holds for report codes: 11010 lies next to the known 11011 and 11012 and is still
    // an error, not a default.
    unknownReport["reprt_code"] = "11010";
    EXPECT_THROW(decodeJson<SingleAccountAllFinancialStatementResult::Item>(unknownReport), DecodingError);
}

} // namespace
} // namespace vexo::testing
