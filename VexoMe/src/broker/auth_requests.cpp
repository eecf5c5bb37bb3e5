/*
 * Applies VEXO_RECORD_CODEC to the token, message, approval key and hash key results.
 */
#include "vexome/broker/auth_requests.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_RECORD_CODEC(vexo::TokenResult);
VEXO_RECORD_CODEC(vexo::MessageResult);
VEXO_RECORD_CODEC(vexo::ApprovalKeyResult);
VEXO_RECORD_CODEC(vexo::HashKeyResult);
