#pragma once
#include <string>

#include "host.hpp"

namespace desktop {

// An answer owed to the page; `context` makes the reply's JavaScript values.
// Each is answered exactly once, by one of the two calls below, which also
// release what it holds.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
};

void reply_value(PendingReply pending, JSCValue* value);  // takes the value
void reply_error(PendingReply pending, const std::string& message);

}  // namespace desktop
