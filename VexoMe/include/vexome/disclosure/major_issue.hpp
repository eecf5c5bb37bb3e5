#pragma once

// What the major-issue report APIs share: a request for one company and one period of days, and
// an answer of rows that begin with the common row head. Member names and keys are the
// service's own, misspellings included, so that they match what its callers already know.

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"
