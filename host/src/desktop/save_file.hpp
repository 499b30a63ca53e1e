#pragma once
#include <string>

#include "host.hpp"
#include "pending_reply.hpp"

namespace desktop {

// save_file: decodes the bytes, asks where to save them and writes them, on
// a worker thread so that the page keeps running while the dialogs are open.
// Answers true when written, false when cancelled or the write failed.
void start_save_file(Host& host, PendingReply reply, std::string default_name, std::string contents_base64);

}  // namespace desktop
