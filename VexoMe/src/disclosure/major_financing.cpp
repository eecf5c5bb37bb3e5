// The codecs of the major-issue reports of capital changes and bond issues (a few groups to a
// source: each source has a fixed cost of its own).

#include "vexome/disclosure/major_capital_change.hpp"
#include "vexome/disclosure/major_convertible_bonds.hpp"
#include "vexome/disclosure/major_warrant_bonds.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_CAPITAL_CHANGE_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_CONVERTIBLE_BOND_APIS(VEXO_DART_ROW_CODECS)
VEXO_DART_WARRANT_BOND_APIS(VEXO_DART_ROW_CODECS)
