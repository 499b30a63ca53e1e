#pragma once
#include "host.hpp"

namespace desktop {

// The one window, labelled "main", holding the web view.
GtkWindow* create_main_window(Host& host);

}  // namespace desktop
