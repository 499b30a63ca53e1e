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

void on_script_done(GObject* view, GAsyncResult* result, gpointer data) {
  auto* run = static_cast<TestRun*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (!value && run->host->web_process_died) {
    // The page went with its process; the reloaded page runs the script again.
    g_clear_error(&error);
    return;
  }
  if (value) {
    char* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
    std::printf("ZORVAN_TEST_RESULT %s\n", json ? json : "null");
    g_free(json);
    g_object_unref(value);
  } else {
    std::fprintf(stderr, "ZORVAN_TEST_ERROR %s\n", error->message);
    run->status = 1;
    g_clear_error(&error);
  }
  std::fflush(stdout);
  if (run->snapshot_path)
    webkit_web_view_get_snapshot(WEBKIT_WEB_VIEW(view), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 nullptr, on_snapshot, run);
  else
    quit(run);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* run = static_cast<TestRun*>(data);
  run->host->web_process_died = false;
  std::printf("ZORVAN_TEST_STARTED\n");
  std::fflush(stdout);
  // The load may finish before the page's module scripts have run: wait for
  // the page's own load event. The promise is held on window while it runs,
  // or it may be collected.
  const std::string wrapped =
      "if (document.readyState !== 'complete')\n"
      "  await new Promise((done) => window.addEventListener('load', done, { once: true }));\n"
      "window.__zorvanTestRun = (async () => {\n" + run->body + "\n})();\n"
      "return await window.__zorvanTestRun;";
  webkit_web_view_call_async_javascript_function(view, wrapped.c_str(), -1, nullptr, nullptr, "zorvan-test-script",
                                                 nullptr, on_script_done, run);
}

} // namespace

void attach_test_hook(Host& host) {
  const char* script = g_getenv("ZORVAN_TEST_SCRIPT");
  const char* snapshot = g_getenv("ZORVAN_TEST_SNAPSHOT");
  if (!script && !snapshot) return;
  auto* run = new TestRun{&host, script ? script : "return null;", snapshot};
  g_signal_connect(host.view, "load-changed", G_CALLBACK(on_load_changed), run);
}

} // namespace desktop
