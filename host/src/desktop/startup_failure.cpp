#include "startup_failure.hpp"

#include <glib.h>

namespace desktop {

int startup_failed(const std::string& error) {
  g_printerr("アプリを起動できませんでした: %s\n", error.c_str());
  return 1;
}

} // namespace desktop
