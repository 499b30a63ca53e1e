// Pieces shared by the solver's replies.
#pragma once

#include <string>
#include <vector>

namespace solve {

// Member order of a written record: declared (the solve reply) or ascending
// by key (the score-only reply, which is written as one sorted value map).
enum class KeyOrder { Declared, Ascending };

// {"errors":[…],"ok":false}: the answer to a problem that does not compile.
std::string compile_failure_json(const std::vector<std::string>& errors);

}  // namespace solve
