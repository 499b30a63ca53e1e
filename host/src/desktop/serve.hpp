#pragma once

namespace desktop {

// Serves the packed interface on http://127.0.0.1:<port>/ until interrupted.
int serve_on_loopback(unsigned port);

}  // namespace desktop
