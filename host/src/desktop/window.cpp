#include "window.hpp"

#include "menu.hpp"

namespace desktop {
namespace {

// GTK would hand shortcut keys to the menu before the page sees them. The
// page gets every key first; what it leaves unhandled comes back here and
// then reaches the menu's accelerators.
gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
    GtkWindow* window = GTK_WINDOW(widget);
    if (gtk_window_propagate_key_event(window, event)) return TRUE;
    gtk_window_activate_key(window, event);
    return TRUE;
}

}  // namespace

GtkWindow* create_main_window(Host& host) {
    GtkWindow* window = GTK_WINDOW(gtk_application_window_new(host.application));
    host.window = window;
    gtk_widget_set_name(GTK_WIDGET(window), "main");
    gtk_window_set_role(window, "main");
    gtk_window_set_title(window, product_name);
    gtk_window_set_default_size(window, 1280, 860);
    GdkGeometry limits{};
    limits.min_width = 720;
    limits.min_height = 520;
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), TRUE);
    add_window_actions(host);
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(host.view));
    gtk_widget_grab_focus(GTK_WIDGET(host.view));
    return window;
}

}  // namespace desktop
