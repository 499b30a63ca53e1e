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

// Closing the window while the page holds unsaved changes asks first; the
// page's own question cannot be shown once the window is going.
gboolean on_delete(GtkWidget* widget, GdkEvent*, gpointer data) {
    auto* host = static_cast<Host*>(data);
    if (!host->page_unsaved) return FALSE;
    GtkWidget* box = gtk_message_dialog_new(GTK_WINDOW(widget), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                            GTK_BUTTONS_NONE, "保存していない変更があります。閉じますか？");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box),
                                             "閉じると、保存していない変更は消えます。");
    gtk_window_set_title(GTK_WINDOW(box), "閉じる前に");
    gtk_dialog_add_button(GTK_DIALOG(box), "やめる", GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(box), "閉じる", GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    if (response != GTK_RESPONSE_ACCEPT) return TRUE;
    host->page_unsaved = false;
    return FALSE;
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
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), &host);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(host.view));
    gtk_widget_grab_focus(GTK_WIDGET(host.view));
    return window;
}

}  // namespace desktop
