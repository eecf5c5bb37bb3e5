#pragma once

// Every request and result of the exchange's market-data portal.
#include "vexome/market/index_requests.hpp"
#include "vexome/market/krx_request.hpp"
#include "vexome/market/short_selling.hpp"
