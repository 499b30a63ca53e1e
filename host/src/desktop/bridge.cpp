/*
 * Connects the page to the native host. A script injected into the app's own top-level pages
 * exposes a frozen invoke function that posts {command, args} to a WebKit message handler, and
 * on_message dispatches on the command. Every message is wrapped in a PendingReply that references
 * the reply and its JavaScript context. Each branch hands that PendingReply to exactly one
 * answering path, either at once or later from the save or print work. A rejection reaches page
 * code as the error text, not as an Error object.
 */
#include "bridge.hpp"

#include "pending_reply.hpp"
#include "print_page.hpp"
#include "save_file.hpp"

namespace desktop {
namespace {

// This must match both the name used in bridge_script and the detail of the signal connected in
// install_bridge.
constexpr char handler_name[] = "zorvanHost";

// Defined at document start of the top frame, before any page script.
constexpr char bridge_script[] = R"JS((() => {
  const channel = window.webkit.messageHandlers.zorvanHost;
  const invoke = (command, args = {}) =>
    channel.postMessage({ command, args }).catch((error) => {
      throw error instanceof Error ? error.message : String(error);
    });
  Object.defineProperty(window, '__ZORVAN_HOST__', {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();)JS";

// Gives an empty string with present false when object is null, not an object, or its member is
// not a string.
std::string string_member(JSCValue* object, const char* name, bool& present) {
    present = false;
    if (!object || !jsc_value_is_object(object)) return {};
    // The member comes back as a new reference even when it is undefined, hence the unconditional
    // unref below.
    JSCValue* member = jsc_value_object_get_property(object, name);
    std::string text;
    if (jsc_value_is_string(member)) {
        char* value = jsc_value_to_string(member);
        text = value;
        g_free(value);
        present = true;
    }
    g_object_unref(member);
    return text;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
    auto* host = static_cast<Host*>(data);
    // References are taken because the save and print commands answer after this handler has
    // returned.
    PendingReply pending{webkit_script_message_reply_ref(reply),
                         JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
    bool present = false;
    const std::string command = string_member(message, "command", present);
    // When the message is not an object, args stays null, and string_member treats null as absent.
    JSCValue* args = jsc_value_is_object(message) ? jsc_value_object_get_property(message, "args") : nullptr;
    if (command == "save_file") {
        bool has_name = false, has_contents = false;
        std::string name = string_member(args, "defaultName", has_name);
        std::string contents = string_member(args, "contentsBase64", has_contents);
        // When both are missing, the message names defaultName.
        if (!has_name || !has_contents)
            reply_error(pending, std::string("save_file の引数が正しくありません: ") +
                                     (has_name ? "contentsBase64" : "defaultName") +
                                     " が文字列ではありません");
        else
            start_save_file(*host, pending, std::move(name), std::move(contents));
    } else if (command == "set_unsaved_changes") {
        JSCValue* dirty = args ? jsc_value_object_get_property(args, "dirty") : nullptr;
        if (!dirty || !jsc_value_is_boolean(dirty)) {
            reply_error(pending,
                        "set_unsaved_changes の引数が正しくありません: dirty が真偽値ではありません");
        } else {
            // The page reports its own unsaved state; the host only stores it.
            host->page_unsaved = jsc_value_to_boolean(dirty);
            reply_value(pending, jsc_value_new_null(pending.context));
        }
        if (dirty) g_object_unref(dirty);
    } else if (command == "print_page") {
        start_print_page(*host, pending);
    } else {
        reply_error(pending, "知らないコマンドです: " + command);
    }
    if (args) g_object_unref(args);
    // TRUE tells WebKit that this handler answers the reply, possibly later.
    return TRUE;
}

}  // namespace

bool install_bridge(Host& host, WebKitUserContentManager* content, std::string& error) {
    // A null world name registers the handler in the default script world, where the page's own
    // scripts run.
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, handler_name,
                                                                                nullptr)) {
        error = "ホストの呼び出し口を登録できませんでした";
        return false;
    }
    // The detail limits this connection to messages for the handler name.
    g_signal_connect(content, "script-message-with-reply-received::zorvanHost", G_CALLBACK(on_message),
                     &host);
    // The script is injected only into pages matching this null-terminated pattern list, that is
    // the app's own origin.
    static const char* const own_pages[] = {"zorvan://app/*", nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(bridge_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, own_pages, nullptr);
    webkit_user_content_manager_add_script(content, script);
    // The content manager holds its own reference, so this one is dropped.
    webkit_user_script_unref(script);
    return true;
}

}  // namespace desktop
