#pragma once
#include <string>
#include <string_view>

namespace host {

struct Base64Decoded {
    bool ok = false;
    std::string bytes;
    std::string error;  // the decoder's own description when !ok
};

// Standard alphabet with '=' padding, nothing skipped: any stray character,
// a length that is not a multiple of four, misplaced padding or set bits
// after the last byte make the whole text unreadable.
Base64Decoded decode_base64(std::string_view text);

}  // namespace host
