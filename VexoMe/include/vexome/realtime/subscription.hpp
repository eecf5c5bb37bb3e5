#pragma once

// What a stream socket sends to start or stop its stream, what the service answers, and the
// credential a socket carries. The approval key, the request that carries it and the answer's
// "iv" and "key" are never printed or logged.

#include <optional>
#include <string>

#include "vexome/broker/order_types.hpp"
#include "vexome/common/record.hpp"
#include "vexome/quotations/quotation_codes.hpp"
#include "vexome/realtime/realtime_codes.hpp"

namespace vexo {

struct VexoWebSocketCredential {
    VEXO_RECORD(VexoWebSocketCredential, "VexoWebSocketCredential",
        (bool, isMock, "isMock"),
        (std::string, accountNo, "accountNo"),
        (std::string, approvalKey, "approvalKey", .hidden()))
};

// The credential a stream needs; the library has this one form of it.
using WebSocketCredential = VexoWebSocketCredential;

namespace Domestic {

struct SubscriptionRequest {
    struct Header {
        VEXO_RECORD(Header, "Domestic.SubscriptionRequest.Header",
            (std::string, approvalKey, "approval_key", .hidden()),
            (CustomerType, customerType, "custtype"),
            (VexoWebSocketSubscription, trType, "tr_type"),
            (std::string, contentType, "content-type"))
    };
    struct Input {
        VEXO_RECORD(Input, "Domestic.SubscriptionRequest.Input",
            (std::string, trId, "tr_id"),
            (std::string, trKey, "tr_key"))
    };
    struct Body {
        VEXO_RECORD(Body, "Domestic.SubscriptionRequest.Body",
            (Input, input, "input"))
    };
    VEXO_RECORD(SubscriptionRequest, "Domestic.SubscriptionRequest",
        (Header, header, "header"),
        (Body, body, "body"))

    static SubscriptionRequest make(const WebSocketCredential& credential, VexoWebSocketSubscription trType,
                                    std::string trId, std::string trKey);
    // The JSON text sent; it carries the approval key.
    std::string text() const;
};

struct SubscriptionResult {
    struct Header {
        VEXO_RECORD(Header, "Domestic.SubscriptionResult.Header",
            (std::string, trId, "tr_id"),
            (std::string, trKey, "tr_key"),
            (YesNo, encrypted, "encrypt"))
    };
    struct Output {
        VEXO_RECORD(Output, "Domestic.SubscriptionResult.Output",
            (std::string, iv, "iv", .hidden()),
            (std::string, key, "key", .hidden()))
    };
    struct Body {
        VEXO_RECORD(Body, "Domestic.SubscriptionResult.Body",
            (std::string, resultCode, "rt_cd"),
            (std::string, messageCode, "msg_cd"),
            (std::string, message, "msg1"),
            (std::optional<Output>, output, "output"))
    };
    VEXO_RECORD(SubscriptionResult, "Domestic.SubscriptionResult",
        (Header, header, "header"),
        (Body, body, "body"))
};

// The envelope of every JSON text the service sends.
struct GeneralResult {
    struct Header {
        VEXO_RECORD(Header, "Domestic.GeneralResult.Header",
            (std::string, trId, "tr_id"),
            (std::optional<std::string>, dateTime, "datetime"))
    };
    VEXO_RECORD(GeneralResult, "Domestic.GeneralResult",
        (Header, header, "header"))
};

} // namespace Domestic
} // namespace vexo
