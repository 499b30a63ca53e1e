#pragma once
#include <string>
#include <string_view>

namespace host {

// The Content-Security-Policy header sent with every page. The entry page
// also lets its own inline scripts run, by their build-time hashes.
std::string content_security_policy(std::string_view inline_script_hashes);

}  // namespace host
