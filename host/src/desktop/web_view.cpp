#include "web_view.hpp"

#include <cstdio>
#include <cstring>

#include <libsoup/soup.h>

#include "bridge.hpp"
#include "respond.hpp"

namespace desktop {

bool is_own_uri(const char* uri) {
    static constexpr char origin[] = "zorvan://app";
    const std::size_t length = sizeof origin - 1;
    return uri && std::strncmp(uri, origin, length) == 0 &&
           (uri[length] == '\0' || uri[length] == '/' || uri[length] == '?' || uri[length] == '#');
}

namespace {

void serve_asset(WebKitURISchemeRequest* request, gpointer) {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    const host::Response response = is_own_uri(uri)
                                        ? host::respond(host::packed_assets, path ? path : "/")
                                        : host::respond(host::packed_assets, "/not-this-origin.none");
    GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* answer =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
    webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
    webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", response.content_type.c_str());
    soup_message_headers_append(headers, "Content-Security-Policy", response.content_security_policy.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    webkit_uri_scheme_response_set_http_headers(answer, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, answer);
    g_object_unref(answer);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

bool opens_in_browser(const char* uri) {
    return g_str_has_prefix(uri, "https://") || g_str_has_prefix(uri, "http://") ||
           g_str_has_prefix(uri, "mailto:");
}

// Only the app's own origin loads in the view; web links open in the
// desktop's browser, anything else is refused.
gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                       gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;
    auto* host = static_cast<Host*>(data);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        (is_own_uri(uri) || g_strcmp0(uri, "about:blank") == 0 || g_strcmp0(uri, "about:srcdoc") == 0)) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    if (uri && opens_in_browser(uri)) {
        GError* error = nullptr;
        if (!gtk_show_uri_on_window(host->window, uri, GDK_CURRENT_TIME, &error)) {
            std::fprintf(stderr, "ブラウザで開けませんでした: %s: %s\n", uri, error->message);
            g_error_free(error);
        }
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// A page whose process dies again this soon after being reloaded would only
// die again: the window stops reloading it and says so.
constexpr gint64 crash_loop_window_us = 30 * G_USEC_PER_SEC;

// Shown in the window instead of a page that keeps dying; its button opens
// the page again. Plain HTML without scripts, in both colour schemes.
constexpr const char* crash_loop_page = R"(<!doctype html>
<html lang="ja"><head><meta charset="utf-8"><title>Zorvan</title>
<style>
:root { color-scheme: light dark; font-family: "Noto Sans CJK JP", sans-serif; }
body { margin: 0; min-height: 100vh; display: grid; place-items: center; background: Canvas; color: CanvasText; }
main { max-width: 36rem; padding: 2rem; border: 1px solid #c0392b; border-radius: 8px; }
h1 { font-size: 1.3rem; color: #c0392b; margin-top: 0; }
a { display: inline-block; margin-top: 1rem; padding: 0.6rem 1.2rem; border-radius: 6px;
    background: #2563eb; color: #fff; text-decoration: none; font-weight: 700; }
a:focus-visible { outline: 3px solid #93c5fd; outline-offset: 2px; }
</style></head>
<body><main>
<h1>画面を表示できませんでした</h1>
<p>画面の処理が、読み込み直してすぐに、また止まりました。同じことをくり返さないよう、読み込み直すのをやめています。</p>
<p>入れたデータは、このパソコンに残っています。もう一度開いても止まるときは、開いたらすぐに「ファイル」から「ファイルに書き出す」で控えを残してください。</p>
<a id="retry" href="zorvan://app/index.html" autofocus>もう一度開く</a>
</main></body></html>)";

// A web process that died leaves an empty view: load the page again, unless
// it died again soon after the last such reload.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    auto* host = static_cast<Host*>(data);
    ++host->web_process_deaths;
    const gint64 now = g_get_monotonic_time();
    if (host->last_crash_reload != 0 && now - host->last_crash_reload < crash_loop_window_us) {
        std::fprintf(stderr, "画面の処理がまた止まったため、読み込み直すのをやめました\n");
        host->last_crash_reload = now;  // a retry that dies as soon comes back here
        webkit_web_view_load_html(view, crash_loop_page, nullptr);
        return;
    }
    std::fprintf(stderr, "画面の処理が止まったため、読み込み直します\n");
    host->last_crash_reload = now;
    webkit_web_view_reload(view);
}

}  // namespace

WebKitWebView* create_web_view(Host& host, std::string& error) {
    WebKitWebsiteDataManager* data =
        webkit_website_data_manager_new("base-data-directory", host.data_dir.c_str(), "base-cache-directory",
                                        host.cache_dir.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(context, scheme, serve_asset, &host, nullptr);
    // Secure so that the page is a secure context; CORS-enabled for module
    // scripts, workers and fetch. Never local: that breaks module scripts.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (!install_bridge(host, content, error)) {
        g_object_unref(content);
        g_object_unref(context);
        return nullptr;
    }
    // For developers and the tests: the inspector and the page's console on standard output.
    const bool developer = g_getenv("ZORVAN_DEVTOOLS") || g_getenv("ZORVAN_TEST_SCRIPT");
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "enable-developer-extras", developer, "enable-write-console-messages-to-stdout", developer,
        "javascript-can-open-windows-automatically", FALSE, nullptr);
    auto* view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                     content, "settings", settings, nullptr));
    g_object_unref(settings);
    g_object_unref(content);
    g_object_unref(context);
    g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), &host);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &host);
    return view;
}

}  // namespace desktop
