// Member order of a written record: declared (the solve reply) or ascending
// by key (the score-only reply, which is written as one sorted value map).
#pragma once

namespace solve {

enum class KeyOrder { Declared, Ascending };

} // namespace solve
