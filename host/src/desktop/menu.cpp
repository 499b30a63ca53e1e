/*
 * Builds the menu bar and the actions behind it. install_menu adds the about and quit actions to
 * the application, builds the bar and sets the keyboard accelerators. add_window_actions adds the
 * editing, full screen, minimise, zoom and close actions to the window, and the bar's win. entries
 * name those actions. Each action receives the Host as user data and reaches the window or the web
 * view through it.
 */
#include "menu.hpp"

#include <string>

namespace desktop {
namespace {

void show_about(GSimpleAction*, GVariant*, gpointer data) {
    auto* host = static_cast<Host*>(data);
    const std::string title = std::string(product_name) + "について";
    // The title after the name: setting the name writes an English title of its own.
    gtk_show_about_dialog(host->window, "program-name", product_name, "version", version, "comments",
                          "高校の週時間割を組むためのアプリです。", "logo-icon-name", application_id, "title",
                          title.c_str(), nullptr);
}

// Quitting closes the window first, so that unsaved changes are asked about.
void quit(GSimpleAction*, GVariant*, gpointer data) {
    // With no window there is nothing to ask about, so the application quits directly.
    auto* host = static_cast<Host*>(data);
    if (host->window)
        gtk_window_close(host->window);
    else
        g_application_quit(G_APPLICATION(host->application));
}

// Each editing command becomes its own plain callback, because GActionEntry takes only a function
// and the shared user data. The command is therefore a template argument, which must be a named
// array with static storage rather than a string literal.
template <const char* Command>
void edit(GSimpleAction*, GVariant*, gpointer data) {
    auto* host = static_cast<Host*>(data);
    // Before the view exists, the action does nothing.
    if (host->view) webkit_web_view_execute_editing_command(host->view, Command);
}

constexpr char undo_command[] = WEBKIT_EDITING_COMMAND_UNDO;
constexpr char redo_command[] = WEBKIT_EDITING_COMMAND_REDO;
constexpr char cut_command[] = WEBKIT_EDITING_COMMAND_CUT;
constexpr char copy_command[] = WEBKIT_EDITING_COMMAND_COPY;
constexpr char paste_command[] = WEBKIT_EDITING_COMMAND_PASTE;
constexpr char select_all_command[] = WEBKIT_EDITING_COMMAND_SELECT_ALL;

void toggle_fullscreen(GSimpleAction*, GVariant*, gpointer data) {
    GtkWindow* window = static_cast<Host*>(data)->window;
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    // An unrealised window has no GdkWindow and counts as not full screen, so the action then asks
    // for full screen.
    const bool full = surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN);
    if (full)
        gtk_window_unfullscreen(window);
    else
        gtk_window_fullscreen(window);
}

void minimise(GSimpleAction*, GVariant*, gpointer data) {
    gtk_window_iconify(static_cast<Host*>(data)->window);
}

void zoom(GSimpleAction*, GVariant*, gpointer data) {
    GtkWindow* window = static_cast<Host*>(data)->window;
    // Zoom toggles between maximised and normal size.
    if (gtk_window_is_maximized(window))
        gtk_window_unmaximize(window);
    else
        gtk_window_maximize(window);
}

void close_window(GSimpleAction*, GVariant*, gpointer data) {
    gtk_window_close(static_cast<Host*>(data)->window);
}

// Returns a new GMenu whose reference append_submenu takes over and releases.
GMenu* section(std::initializer_list<std::pair<const char*, const char*>> items) {
    GMenu* menu = g_menu_new();
    for (const auto& [label, action] : items) g_menu_append(menu, label, action);
    return menu;
}

// A submenu made of sections; the menu bar draws a rule between sections.
void append_submenu(GMenu* bar, const char* label, std::initializer_list<GMenu*> sections) {
    GMenu* submenu = g_menu_new();
    for (GMenu* part : sections) {
        // The submenu holds its own reference to the section, so ours is dropped right after.
        g_menu_append_section(submenu, nullptr, G_MENU_MODEL(part));
        g_object_unref(part);
    }
    g_menu_append_submenu(bar, label, G_MENU_MODEL(submenu));
    g_object_unref(submenu);
}

}  // namespace

void install_menu(Host& host) {
    const GActionEntry actions[] = {
        {"about", show_about, nullptr, nullptr, nullptr, {}},
        {"quit", quit, nullptr, nullptr, nullptr, {}},
    };
    // The Host address becomes the user data of each activate callback above.
    g_action_map_add_action_entries(G_ACTION_MAP(host.application), actions, G_N_ELEMENTS(actions), &host);

    const std::string about = std::string(product_name) + "について";
    const std::string quit_label = std::string(product_name) + "を終了";
    GMenu* bar = g_menu_new();
    // The labels are copied into the menu items, so the local strings may end after this function.
    append_submenu(bar, product_name,
                   {section({{about.c_str(), "app.about"}}), section({{quit_label.c_str(), "app.quit"}})});
    append_submenu(bar, "編集",
                   {section({{"取り消す", "win.undo"}, {"やり直す", "win.redo"}}),
                    section({{"切り取り", "win.cut"},
                             {"コピー", "win.copy"},
                             {"貼り付け", "win.paste"},
                             {"すべてを選択", "win.select-all"}})});
    append_submenu(bar, "表示", {section({{"フルスクリーンにする／戻す", "win.fullscreen"}})});
    append_submenu(bar, "ウィンドウ",
                   {section({{"しまう", "win.minimise"}, {"拡大／縮小", "win.zoom"}}),
                    section({{"ウィンドウを閉じる", "win.close"}})});
    // The application keeps its own reference to the bar, so ours is dropped.
    gtk_application_set_menubar(host.application, G_MENU_MODEL(bar));
    g_object_unref(bar);

    // Each keys array is null-terminated, as gtk_application_set_accels_for_action requires;
    // "<Primary>" is Ctrl on Linux.
    const struct {
        const char* action;
        const char* keys[2];
    } accelerators[] = {
        {"app.quit", {"<Primary>q", nullptr}},        {"win.undo", {"<Primary>z", nullptr}},
        {"win.redo", {"<Primary><Shift>z", nullptr}}, {"win.cut", {"<Primary>x", nullptr}},
        {"win.copy", {"<Primary>c", nullptr}},        {"win.paste", {"<Primary>v", nullptr}},
        {"win.select-all", {"<Primary>a", nullptr}},  {"win.fullscreen", {"F11", nullptr}},
        {"win.minimise", {"<Primary>m", nullptr}},    {"win.close", {"<Primary>w", nullptr}},
    };
    // Accelerators may name win. actions before any window has added them.
    for (const auto& entry : accelerators)
        gtk_application_set_accels_for_action(host.application, entry.action, entry.keys);
}

void add_window_actions(Host& host) {
    const GActionEntry actions[] = {
        {"undo", edit<undo_command>, nullptr, nullptr, nullptr, {}},
        {"redo", edit<redo_command>, nullptr, nullptr, nullptr, {}},
        {"cut", edit<cut_command>, nullptr, nullptr, nullptr, {}},
        {"copy", edit<copy_command>, nullptr, nullptr, nullptr, {}},
        {"paste", edit<paste_command>, nullptr, nullptr, nullptr, {}},
        {"select-all", edit<select_all_command>, nullptr, nullptr, nullptr, {}},
        {"fullscreen", toggle_fullscreen, nullptr, nullptr, nullptr, {}},
        {"minimise", minimise, nullptr, nullptr, nullptr, {}},
        {"zoom", zoom, nullptr, nullptr, nullptr, {}},
        {"close", close_window, nullptr, nullptr, nullptr, {}},
    };
    // host.window must already exist and be an action map, such as a GtkApplicationWindow, for
    // this cast to hold.
    g_action_map_add_action_entries(G_ACTION_MAP(host.window), actions, G_N_ELEMENTS(actions), &host);
}

}  // namespace desktop
