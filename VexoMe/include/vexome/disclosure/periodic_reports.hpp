#pragma once

// The periodic-report APIs, each asked by company, business year and report code, each answered
// with rows of its own field list. The member names are those callers already use, spelling
// slips included (`seperation`, `year2Excess_year3Blow`, `issusingStock`, `executiveRegisterd`,
// `DebitSecurityIssues`): they are not to be corrected.

#include "vexome/disclosure/periodic_audit.hpp"
#include "vexome/disclosure/periodic_balances.hpp"
#include "vexome/disclosure/periodic_capital.hpp"
#include "vexome/disclosure/periodic_investments.hpp"
#include "vexome/disclosure/periodic_pay.hpp"
#include "vexome/disclosure/periodic_people.hpp"
#include "vexome/disclosure/periodic_shareholders.hpp"
