#include "vexome/disclosure/ownership.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_DART_CODECS(BlockSharesOwnershipResult);
VEXO_DART_CODECS(ExecutiveMajorShareholderResult);
