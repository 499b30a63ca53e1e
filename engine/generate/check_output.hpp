// The last step of tt_generate and tt_verify before the answer leaves.
#pragma once

#include <string>

namespace generate {

// The answer itself, or the "結果を書き出せません: " failure when it would not
// be valid UTF-8: a lone surrogate kept from a request's "\udc00" escape would
// reach the interface as U+FFFD, and an id changed that way no longer names
// its lesson. The interface then uses its own generator.
std::string checked_answer(std::string answer);

} // namespace generate
