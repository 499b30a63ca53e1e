#pragma once
#include "host.hpp"
#include "pending_reply.hpp"

namespace desktop {

// print_page: the system print dialog for the window's page. Answers null,
// or fails with the web view's error text.
void start_print_page(Host& host, PendingReply reply);

}  // namespace desktop
