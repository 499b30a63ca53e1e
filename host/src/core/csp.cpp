#include "csp.hpp"

namespace host {

std::string content_security_policy(std::string_view inline_script_hashes) {
    std::string script_src = "'self' 'wasm-unsafe-eval'";
    if (!inline_script_hashes.empty()) {
        script_src += ' ';
        script_src += inline_script_hashes;
    }
    // style-src stays as it is: a hash or nonce there would switch off
    // 'unsafe-inline', and the interface sets inline styles throughout.
    return "base-uri 'self'; "
           "connect-src 'self'; "
           "default-src 'self'; "
           "font-src 'self' data:; "
           "form-action 'none'; "
           "img-src 'self' data: blob:; "
           "object-src 'none'; "
           "script-src " +
           script_src +
           "; "
           "style-src 'self' 'unsafe-inline'; "
           "worker-src 'self' blob:";
}

}  // namespace host
