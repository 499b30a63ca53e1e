/*
 * Answers a page's pending message with either a value or an error message, then drops the
 * references that the PendingReply held on the reply and its JavaScript context.
 */
#include "pending_reply.hpp"

namespace desktop {

void reply_value(PendingReply pending, JSCValue* value) {
    webkit_script_message_reply_return_value(pending.reply, value);
    // The reply keeps its own reference to the value, so the caller's reference is released here.
    g_object_unref(value);
    webkit_script_message_reply_unref(pending.reply);
    g_object_unref(pending.context);
}

void reply_error(PendingReply pending, const std::string& message) {
    webkit_script_message_reply_return_error_message(pending.reply, message.c_str());
    webkit_script_message_reply_unref(pending.reply);
    g_object_unref(pending.context);
}

}  // namespace desktop
