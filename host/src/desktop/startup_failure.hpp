#pragma once
#include <string>

namespace desktop {

// Writes "アプリを起動できませんでした: <error>" and gives the exit status.
int startup_failed(const std::string& error);

}  // namespace desktop
