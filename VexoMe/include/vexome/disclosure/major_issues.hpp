#pragma once

// Every major-issue report API of the disclosure service.

#include "vexome/disclosure/major_asset_transfers.hpp"
#include "vexome/disclosure/major_bond_transfers.hpp"
#include "vexome/disclosure/major_business_transfers.hpp"
#include "vexome/disclosure/major_capital_change.hpp"
#include "vexome/disclosure/major_convertible_bonds.hpp"
#include "vexome/disclosure/major_insolvency.hpp"
#include "vexome/disclosure/major_merger.hpp"
#include "vexome/disclosure/major_overseas_listing.hpp"
#include "vexome/disclosure/major_partition.hpp"
#include "vexome/disclosure/major_partition_merger.hpp"
#include "vexome/disclosure/major_securities_transfers.hpp"
#include "vexome/disclosure/major_stock_exchange.hpp"
#include "vexome/disclosure/major_treasury_stock.hpp"
#include "vexome/disclosure/major_warrant_bonds.hpp"
