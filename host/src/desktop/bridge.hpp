#pragma once
#include <string>

#include "host.hpp"

namespace desktop {

// Gives the page its global `__ZORVAN_HOST__.invoke(command, args)` and
// answers the commands.
bool install_bridge(Host& host, WebKitUserContentManager* content, std::string& error);

}  // namespace desktop
