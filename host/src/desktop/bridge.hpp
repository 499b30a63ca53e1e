#pragma once
#include <string>

#include "host.hpp"

namespace desktop {

// Gives the page its global `__ZORVAN_HOST__.invoke(command, args)` and
// answers the commands.
bool install_bridge(Host& host, WebKitUserContentManager* content, std::string& error);

// An answer owed to the page; `context` makes the reply's JavaScript values.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
};

void reply_value(PendingReply pending, JSCValue* value);  // takes the value
void reply_error(PendingReply pending, const std::string& message);

}  // namespace desktop
