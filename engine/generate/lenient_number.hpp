// Reading JSON values the way the interface's JavaScript reads them where the
// store is known to hold loosely typed values (hand-edited or imported data).
#pragma once

#include "json/value.hpp"

namespace generate {

// The value of a JSON number (its text as JavaScript's JSON.parse reads it).
double number_value(const json::Value& number);

// A number as it is; a string by JavaScript's Number(string) (white space
// trimmed, decimal, "Infinity", 0x/0o/0b; empty gives 0, anything else NaN);
// true 1; every other value 0.
double lenient_number(const json::Value& v);

// JavaScript truthiness: false, null, 0 and the empty string are false, every
// other value true; a missing value (nullptr) is false.
bool truthy(const json::Value* v);

}  // namespace generate
