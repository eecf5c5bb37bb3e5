#pragma once

// What the major-issue report APIs share: a request for one company and one period of days, and
// an answer of rows that begin with the common row head. Member names and keys are the
// service's own, misspellings included, so that they match what its callers already know.

#include "vexome/disclosure/dart_list_result.hpp"
#include "vexome/disclosure/dart_request.hpp"

// In the source compiling a group's codecs, at global scope: the codecs of the result and row of
// one row of the group's table of APIs.
#define VEXO_DART_MAJOR_CODECS(Stem, Shape, path) VEXO_DART_CODECS(Stem##Result);
