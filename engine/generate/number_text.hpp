// Numbers from the store that messages quote back (a weekly count of 2.5, a
// consecutive limit): the value, and the text it was written with.
#pragma once

#include <string>

namespace generate {

struct Quantity {
    double value = 0;
    std::string text = "0"; // the JSON source text of the value
};

// The number as JavaScript's String(n) writes it. Whole values (the normal
// case) are written exactly so; any other value is quoted as it stood in the
// JSON text, which matches JavaScript for the usual short forms such as 2.5
// (there is no shortest-round-trip double printer in the engine yet).
std::string number_text(const Quantity& q);

} // namespace generate
