/*
 * Applies the VEXO_DART_CODECS macro to the two account result types.
 */
#include "vexome/disclosure/accounts.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_CODECS(AccountResult);
VEXO_DART_CODECS(SingleAccountAllFinancialStatementResult);
