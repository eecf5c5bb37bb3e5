/*
 * Pins the text that error values turn into: cases with a payload print their name and arguments,
 * plain cases print the bare name, and an exception reached only through a pointer still yields
 * its text. Whole strings are compared, so a changed separator or quote fails here.
 */
#include <gtest/gtest.h>

#include "vexome/common/errors.hpp"

using vexo::GeneralError;

TEST(ErrorText, PayloadCasesPrintNameAndValues) {
    EXPECT_EQ(GeneralError::incorrectArrayItems("a,b", 7, 8).text(), R"(incorrectArrayItems("a,b", 7, 8))");
    EXPECT_EQ(GeneralError::headerNoFiendName("stockName").text(), R"(headerNoFiendName("stockName"))");
    // Quotes inside a string argument are expected back with a backslash before them, while the
    // numbers in the first check stay unquoted.
    EXPECT_EQ(GeneralError::webSocketError("1", "OPSP", "say \"no\"").text(),
              R"(webSocketError("1", "OPSP", "say \"no\""))");
    EXPECT_EQ(GeneralError::incorrectCsvHeaderField("").text(), R"(incorrectCsvHeaderField(""))");
}

TEST(ErrorText, PlainCasesKeepTheirNamesAndPositions) {
    struct Case {
        GeneralError::Case which;
        int position;
        const char* name;
    };
    const Case cases[] = {
        {GeneralError::Case::emptyData, 0, "emptyData"},
        {GeneralError::Case::noServerJsonFile, 7, "noServerJsonFile"},
        {GeneralError::Case::invalidInstance, 8, "invalidInstance"},
        {GeneralError::Case::invalidAccessToken, 9, "invalidAccessToken"},
        {GeneralError::Case::cannotWriteFile, 13, "cannotWriteFile"},
        {GeneralError::Case::cannotIssueApprovalKey, 18, "cannotIssueApprovalKey"},
        {GeneralError::Case::notStringButData, 20, "notStringButData"},
        {GeneralError::Case::noStopString, 21, "noStopString"},
        {GeneralError::Case::cannotSubscribeWebSocket, 27, "cannotSubscribeWebSocket"},
    };
    for (const auto& c : cases) {
        // The number is checked apart from the name, so a renumbered case fails even when its name
        // is unchanged.
        EXPECT_EQ(static_cast<int>(c.which), c.position) << c.name;
        EXPECT_EQ(GeneralError::caseName(c.which), c.name);
    }
    EXPECT_EQ(GeneralError(GeneralError::Case::invalidAccessToken).text(), "invalidAccessToken");
}

TEST(ErrorText, EveryFailureIsPrintableFromAnExceptionPointer) {
    auto pointer = std::make_exception_ptr(vexo::QueryError(vexo::QueryError::Case::missingData));
    EXPECT_EQ(vexo::errorText(pointer), "missingData");
    // A standard exception falls back to its what() text.
    EXPECT_EQ(vexo::errorText(std::make_exception_ptr(std::runtime_error("plain"))), "plain");
}
