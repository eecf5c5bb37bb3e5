/*
 * Pairs each enum with a codeTable overload that ties its enumerators to a name and to the code
 * the service uses. The enum argument is unnamed: its type alone picks the overload, and its value
 * is ignored. Records and requests can thus hold typed values while the service's codes stay in
 * these tables. An enumerator and its row are written separately, so adding one means editing both
 * places.
 */
#pragma once

#include "vexome/common/codes.hpp"

namespace vexo::DomesticDart {

// The market class of a company.
enum class MarketType { stock, kosdaq, konex, etc };
// Declared in the enum's own namespace, where argument-dependent lookup can find it from generic
// code elsewhere.
constexpr auto codeTable(MarketType) {
    using E = MarketType;
    // Codes are distinct within one table only: "E" is etc here and also etc in PublicNoticeType,
    // so a code means something only together with its enum.
    return makeCodeTable<E>("DomesticDart.MarketType",
                            {{E::stock, "stock", "Y"}, {E::kosdaq, "kosdaq", "K"}, {E::konex, "konex", "N"},
                             {E::etc, "etc", "E"}});
}

// The kind of periodic report.
enum class ReportCode { firstQuarter, half, thridQuater, annual };
// Used in both directions: balance requests send it as "reprt_code", and account rows carry it
// back under the same key.
constexpr auto codeTable(ReportCode) {
    using E = ReportCode;
    // The codes do not rise with the enumerators: firstQuarter is "11013", half "11012" and annual
    // "11011". Sorting by code would therefore not give the order of declaration.
    return makeCodeTable<E>("DomesticDart.ReportCode",
                            {{E::firstQuarter, "firstQuarter", "11013"}, {E::half, "half", "11012"},
                             {E::thridQuater, "thridQuater", "11014"}, {E::annual, "annual", "11011"}});
}

// Consolidated or separate statements.
enum class FinancialStatementDivision { consolated, one };
constexpr auto codeTable(FinancialStatementDivision) {
    using E = FinancialStatementDivision;
    // The name column repeats the enumerator's spelling exactly, so the two should be changed
    // together.
    return makeCodeTable<E>("DomesticDart.FinancialStatementDivision",
                            {{E::consolated, "consolated", "CFS"}, {E::one, "one", "OFS"}});
}

// The kind of financial statement, in six families.
enum class StatementDivision {
    // In each family the plain enumerator comes first and the numbered ones follow from 1, so
    // basis has the value 0 and income the value 5.
    basis, basis1, basis2, basis3, basis4,
    income, income1, income2, income3, income4,
    comprehensiveIncome, comprehensiveIncome1, comprehensiveIncome2, comprehensiveIncome3, comprehensiveIncome4,
    singleComprehensiveIncome, singleComprehensiveIncome1, singleComprehensiveIncome2, singleComprehensiveIncome3,
    singleComprehensiveIncome4, singleComprehensiveIncome5, singleComprehensiveIncome6, singleComprehensiveIncome7,
    singleComprehensiveIncome8,
    cashFlow, cashFlow1, cashFlow2, cashFlow3, cashFlow4,
    // The shortest family, ending at value 31, for 32 enumerators in all.
    changesInEquity, changesInEquity1, changesInEquity2,
};
constexpr auto codeTable(StatementDivision) {
    using E = StatementDivision;
    // A code is the family's letters plus the enumerator's number, with no digit for the plain
    // one: singleComprehensiveIncome3 is "DCIS3". "IS" also ends "CIS" and "DCIS", and "IS" begins
    // "IS1", so a code has to be compared whole.
    return makeCodeTable<E>("DomesticDart.StatementDivision", {
        {E::basis, "basis", "BS"},
        {E::basis1, "basis1", "BS1"},
        {E::basis2, "basis2", "BS2"},
        {E::basis3, "basis3", "BS3"},
        {E::basis4, "basis4", "BS4"},
        {E::income, "income", "IS"},
        {E::income1, "income1", "IS1"},
        {E::income2, "income2", "IS2"},
        {E::income3, "income3", "IS3"},
        {E::income4, "income4", "IS4"},
        {E::comprehensiveIncome, "comprehensiveIncome", "CIS"},
        {E::comprehensiveIncome1, "comprehensiveIncome1", "CIS1"},
        {E::comprehensiveIncome2, "comprehensiveIncome2", "CIS2"},
        {E::comprehensiveIncome3, "comprehensiveIncome3", "CIS3"},
        {E::comprehensiveIncome4, "comprehensiveIncome4", "CIS4"},
        {E::singleComprehensiveIncome, "singleComprehensiveIncome", "DCIS"},
        {E::singleComprehensiveIncome1, "singleComprehensiveIncome1", "DCIS1"},
        {E::singleComprehensiveIncome2, "singleComprehensiveIncome2", "DCIS2"},
        {E::singleComprehensiveIncome3, "singleComprehensiveIncome3", "DCIS3"},
        {E::singleComprehensiveIncome4, "singleComprehensiveIncome4", "DCIS4"},
        {E::singleComprehensiveIncome5, "singleComprehensiveIncome5", "DCIS5"},
        {E::singleComprehensiveIncome6, "singleComprehensiveIncome6", "DCIS6"},
        {E::singleComprehensiveIncome7, "singleComprehensiveIncome7", "DCIS7"},
        {E::singleComprehensiveIncome8, "singleComprehensiveIncome8", "DCIS8"},
        {E::cashFlow, "cashFlow", "CF"},
        {E::cashFlow1, "cashFlow1", "CF1"},
        {E::cashFlow2, "cashFlow2", "CF2"},
        {E::cashFlow3, "cashFlow3", "CF3"},
        {E::cashFlow4, "cashFlow4", "CF4"},
        {E::changesInEquity, "changesInEquity", "SCE"},
        {E::changesInEquity1, "changesInEquity1", "SCE1"},
        {E::changesInEquity2, "changesInEquity2", "SCE2"},
    });
}

// The kind of a disclosure.
enum class PublicNoticeType {
    regular, mainPoint, issue, share, etc, externalAudit, fund, assetSecuritization, exchange, fairTradeCommission,
};
constexpr auto codeTable(PublicNoticeType) {
    using E = PublicNoticeType;
    // The letters run from "A" to "J" in declaration order, but each row states its pair, so
    // reordering the enumerators would not change a code.
    return makeCodeTable<E>("DomesticDart.PublicNoticeType", {
        {E::regular, "regular", "A"},
        {E::mainPoint, "mainPoint", "B"},
        {E::issue, "issue", "C"},
        {E::share, "share", "D"},
        {E::etc, "etc", "E"},
        {E::externalAudit, "externalAudit", "F"},
        {E::fund, "fund", "G"},
        {E::assetSecuritization, "assetSecuritization", "H"},
        {E::exchange, "exchange", "I"},
        {E::fairTradeCommission, "fairTradeCommission", "J"},
    });
}

} // namespace vexo::DomesticDart
