/*
 * Starts the desktop program. It picks and creates the data and cache folders, connects to the
 * display, registers the GTK application and runs its main loop. The startup signal sets the name,
 * the default icon and the menu; activate builds the web view and the window. A failure inside
 * activate is stored in Host::startup_error and reported after the loop ends, because a signal
 * handler cannot return it. The Host lives on run_application's stack and is passed to every
 * handler, so it outlives the loop.
 */
#include "application.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.hpp"
#include "menu.hpp"
#include "startup_failure.hpp"
#include "test_hook.hpp"
#include "web_view.hpp"
#include "window.hpp"

// The icons compiled into the program (icons.gresource.xml).
extern "C" void zorvan_icons_register_resource(void);

namespace desktop {
namespace {

bool make_directory(const std::string& path, std::string& error) {
    // The directory test also catches a path that exists but is a plain file.
    if (g_mkdir_with_parents(path.c_str(), 0700) == 0 && g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
        return true;
    // When errno was left at zero, ENOTDIR stands in as the reason.
    const int code = errno ? errno : ENOTDIR;
    error = "データの保存先を作れませんでした: " + path + ": " + g_strerror(code);
    return false;
}

// localStorage and the web view's other data live here between runs.
bool prepare_directories(Host& host, std::string& error) {
    // An empty variable counts as unset; a chosen folder keeps its cache inside itself.
    if (const char* chosen = std::getenv("ZORVAN_DATA_DIR"); chosen && *chosen) {
        host.data_dir = chosen;
        host.cache_dir = host.data_dir + "/cache";
    } else {
        host.data_dir = std::string(g_get_user_data_dir()) + "/zorvan";
        host.cache_dir = std::string(g_get_user_cache_dir()) + "/zorvan";
    }
    // The cache folder is not attempted when the data folder fails, so error holds the first
    // failure.
    return make_directory(host.data_dir, error) && make_directory(host.cache_dir, error);
}

void on_startup(GApplication*, Host* host) {
    g_set_application_name(product_name);
    gtk_window_set_default_icon_name(application_id);
    install_menu(*host);
}

void on_activate(GApplication*, Host* host) {
    // A second start of the program only brings the one window forward.
    if (host->window) {
        gtk_window_present(host->window);
        return;
    }
    std::string error;
    host->view = create_web_view(*host, error);
    if (!host->view) {
        host->startup_error = error;
        // Quitting ends g_application_run, after which run_application reports startup_error.
        g_application_quit(G_APPLICATION(host->application));
        return;
    }
    host->window = create_main_window(*host);
    attach_test_hook(*host);
    webkit_web_view_load_uri(host->view, start_uri);
    gtk_widget_show_all(GTK_WIDGET(host->window));
}

}  // namespace

int run_application(int argc, char** argv) {
    Host host;
    std::string error;
    if (!prepare_directories(host, error)) return startup_failed(error);
    if (!gtk_init_check(&argc, &argv)) return startup_failed("画面（ディスプレイ）に接続できません");

    zorvan_icons_register_resource();
    host.application = gtk_application_new(application_id, G_APPLICATION_DEFAULT_FLAGS);
    g_signal_connect(host.application, "startup", G_CALLBACK(on_startup), &host);
    g_signal_connect(host.application, "activate", G_CALLBACK(on_activate), &host);
    GError* failure = nullptr;
    if (!g_application_register(G_APPLICATION(host.application), nullptr, &failure)) {
        error = failure->message;
        g_error_free(failure);
        return startup_failed(error);
    }
    // The program's status comes from g_application_run when it is nonzero, otherwise from
    // host.exit_status.
    const int status = g_application_run(G_APPLICATION(host.application), argc, argv);
    if (!host.startup_error.empty()) return startup_failed(host.startup_error);
    g_object_unref(host.application);
    return status != 0 ? status : host.exit_status;
}

}  // namespace desktop
