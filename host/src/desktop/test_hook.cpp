#include "test_hook.hpp"

#include <cstdio>
#include <string>

namespace desktop {
namespace {

struct TestRun {
    Host* host;
    std::string body;
    const char* snapshot_path;
    int status = 0;
};

// One run of the script in one page.
struct ScriptCall {
    TestRun* run;
    int deaths_at_start;
    GError* failure = nullptr;
};

void quit(TestRun* run) {
    run->host->exit_status = run->status;
    g_application_quit(G_APPLICATION(run->host->application));
}

void on_snapshot(GObject* view, GAsyncResult* result, gpointer data) {
    auto* run = static_cast<TestRun*>(data);
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (!surface || cairo_surface_write_to_png(surface, run->snapshot_path) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "ZORVAN_TEST_ERROR snapshot: %s\n", error ? error->message : run->snapshot_path);
        run->status = 1;
    }
    g_clear_error(&error);
    if (surface) cairo_surface_destroy(surface);
    quit(run);
}

void finish(TestRun* run) {
    std::fflush(stdout);
    if (run->snapshot_path)
        webkit_web_view_get_snapshot(run->host->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                     WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, on_snapshot, run);
    else
        quit(run);
}

// A script that failed because its web process died is not a failure of
// the script: the reloaded page runs it again. The signal of the death may
// come after the failed call, so look a moment later.
gboolean judge_failure(gpointer data) {
    auto* call = static_cast<ScriptCall*>(data);
    TestRun* run = call->run;
    if (run->host->web_process_deaths == call->deaths_at_start) {
        std::fprintf(stderr, "ZORVAN_TEST_ERROR %s\n", call->failure->message);
        run->status = 1;
        finish(run);
    }
    g_clear_error(&call->failure);
    delete call;
    return G_SOURCE_REMOVE;
}

void on_script_done(GObject* view, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<ScriptCall*>(data);
    TestRun* run = call->run;
    JSCValue* value =
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &call->failure);
    if (!value) {
        g_timeout_add(1000, judge_failure, call);
        return;
    }
    delete call;
    char* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
    std::printf("ZORVAN_TEST_RESULT %s\n", json ? json : "null");
    g_free(json);
    g_object_unref(value);
    finish(run);
}

// A mark the script gives while it runs, so the test can wait for a state of
// the page (a dialog open, a button focused) instead of guessing with a pause.
void on_mark(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    std::printf("ZORVAN_TEST_MARK %s\n", text ? text : "");
    std::fflush(stdout);
    g_free(text);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* run = static_cast<TestRun*>(data);
    std::printf("ZORVAN_TEST_STARTED\n");
    std::fflush(stdout);
    // The load may finish before the page's module scripts have run: wait for
    // the page's own load event. The promise is held on window while it runs,
    // or it may be collected.
    const std::string wrapped =
        "if (document.readyState !== 'complete')\n"
        "  await new Promise((done) => window.addEventListener('load', done, { once: true }));\n"
        "const mark = (text) => window.webkit?.messageHandlers?.zorvanTestMark?.postMessage(String(text));\n"
        "window.__zorvanTestRun = (async () => {\n" +
        run->body +
        "\n})();\n"
        "return await window.__zorvanTestRun;";
    webkit_web_view_call_async_javascript_function(view, wrapped.c_str(), -1, nullptr, nullptr,
                                                   "zorvan-test-script", nullptr, on_script_done,
                                                   new ScriptCall{run, run->host->web_process_deaths});
}

}  // namespace

void attach_test_hook(Host& host) {
    const char* script = g_getenv("ZORVAN_TEST_SCRIPT");
    const char* snapshot = g_getenv("ZORVAN_TEST_SNAPSHOT");
    if (!script && !snapshot) return;
    auto* run = new TestRun{&host, script ? script : "return null;", snapshot};
    g_signal_connect(host.view, "load-changed", G_CALLBACK(on_load_changed), run);
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(host.view);
    if (webkit_user_content_manager_register_script_message_handler(content, "zorvanTestMark"))
        g_signal_connect(content, "script-message-received::zorvanTestMark", G_CALLBACK(on_mark), nullptr);
}

}  // namespace desktop
