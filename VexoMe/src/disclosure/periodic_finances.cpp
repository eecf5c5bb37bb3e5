// The codecs of the periodic reports of balances, capital and investments (a few groups to a
// source: each source has a fixed cost of its own).

#include "vexome/disclosure/periodic_balances.hpp"
#include "vexome/disclosure/periodic_capital.hpp"
#include "vexome/disclosure/periodic_investments.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_BALANCE_REPORTS(VEXO_DART_ROW_CODECS)
VEXO_DART_CAPITAL_REPORTS(VEXO_DART_ROW_CODECS)
VEXO_DART_INVESTMENT_REPORTS(VEXO_DART_ROW_CODECS)
