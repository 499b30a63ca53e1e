/*
 * Writes the reply for a problem that fails to compile: each error string in order, then ok false.
 */
#include "solve/reply.hpp"

#include "json/write.hpp"

namespace solve {

std::string compile_failure_json(const std::vector<std::string>& errors) {
    json::Writer w;
    w.begin_object().key("errors").begin_array();
    for (const std::string& e : errors) w.string(e);
    w.end_array().member("ok", false).end_object();
    return w.take();
}

}  // namespace solve
