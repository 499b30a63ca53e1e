#pragma once
#include "host.hpp"

namespace desktop {

// The menu bar and the application's own actions (about, quit).
void install_menu(Host& host);

// The window's actions behind the menu: editing, full screen, minimise, zoom, close.
void add_window_actions(Host& host);

}  // namespace desktop
