// A double as JavaScript's String(number) writes it: the shortest digits
// that read back to the same double, plain notation from 1e-6 up to below
// 1e21 and exponent notation outside (1e+21, 5e-324), "0" for either zero,
// "NaN", "Infinity", "-Infinity".
#pragma once

#include <string>

namespace json {

std::string number_text(double value);

}  // namespace json
