#pragma once
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace desktop {

inline constexpr const char* application_id = "jp.zorvan.Zorvan";
inline constexpr const char* product_name = "Zorvan";
inline constexpr const char* version = ZORVAN_VERSION;  // from package.json, through CMake
// The interface is served from the asset table under this scheme and host.
inline constexpr const char* scheme = "zorvan";
inline constexpr const char* start_uri = "zorvan://app/index.html";

// What the running program holds: one application, one window, one view.
struct Host {
    GtkApplication* application = nullptr;
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
    std::string data_dir;
    std::string cache_dir;
    std::string startup_error;  // set when the window could not be made
    int exit_status = 0;
    int web_process_deaths = 0;
    gint64 last_crash_reload = 0;  // monotonic µs of the last reload after a crash; 0: none
    bool page_unsaved = false;     // the page holds changes it has not saved (it says so itself)
};

// True for URIs of the app's own origin.
bool is_own_uri(const char* uri);

}  // namespace desktop
