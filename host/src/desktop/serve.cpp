/*
 * Serves the packed interface over HTTP on the IPv4 loopback address. serve_on_loopback binds a
 * libsoup server to the port, routes every path to answer, then runs a GLib main loop that does
 * not return on its own. answer passes each GET or HEAD path to host::respond and copies the
 * resulting status, body, type and headers into the reply.
 */
#include "serve.hpp"

#include <cstring>
#include <string>

#include <libsoup/soup.h>

#include "respond.hpp"
#include "startup_failure.hpp"

namespace desktop {
namespace {

void answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer) {
    const char* method = soup_server_message_get_method(message);
    // Any other method gets 405 with no body and none of the headers set below.
    if (std::strcmp(method, "GET") != 0 && std::strcmp(method, "HEAD") != 0) {
        soup_server_message_set_status(message, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
        return;
    }
    const host::Response response = host::respond(host::packed_assets, path);
    soup_server_message_set_status(message, static_cast<guint>(response.status), nullptr);
    // SOUP_MEMORY_COPY is needed because response and its body are destroyed when answer returns.
    soup_server_message_set_response(message, response.content_type.c_str(), SOUP_MEMORY_COPY,
                                     response.body.data(), response.body.size());
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_replace(headers, "Content-Security-Policy",
                                 response.content_security_policy.c_str());
    soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
    soup_message_headers_replace(headers, "Cache-Control", "no-cache");
}

}  // namespace

int serve_on_loopback(unsigned port) {
    SoupServer* server = soup_server_new("server-header", "zorvan", nullptr);
    soup_server_add_handler(server, nullptr, answer, nullptr, nullptr);
    GError* error = nullptr;
    // Loopback only: the interface is for this computer alone.
    if (port > 65535 || !soup_server_listen_local(server, port, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
        // error stays null when the port check failed before listening, so the message falls back
        // to a fixed text.
        const std::string text = error ? error->message : "ポート番号が正しくありません";
        g_clear_error(&error);
        return startup_failed("http://127.0.0.1:" + std::to_string(port) + "/ で待ち受けられません: " + text);
    }
    g_print("Zorvan の画面をブラウザで開いてください: http://127.0.0.1:%u/\n（止めるには Ctrl+C）\n", port);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    return 0;
}

}  // namespace desktop
