#pragma once
#include <string>

#include "host.hpp"

namespace desktop {

// The web view with its persistent data, the app's scheme, the command
// bridge and the navigation rules; null with `error` set when it cannot be made.
WebKitWebView* create_web_view(Host& host, std::string& error);

}  // namespace desktop
