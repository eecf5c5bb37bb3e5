/*
 * Applies VEXO_RECORD_CODEC to BrokerAnswer, the one record handled here.
 */
#include "vexome/broker/broker_answer.hpp"

#include "vexome/common/record_codec.hpp"

VEXO_RECORD_CODEC(vexo::BrokerAnswer);
