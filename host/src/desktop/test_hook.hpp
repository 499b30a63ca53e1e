#pragma once
#include "host.hpp"

namespace desktop {

// For the end-to-end tests, switched on by the environment:
//   ZORVAN_TEST_SCRIPT    body of an async function run in the page after it
//                         has loaded; "ZORVAN_TEST_RESULT <json>" is printed
//                         and the program quits with 0 (1 when it threw)
//   ZORVAN_TEST_SNAPSHOT  PNG path for a snapshot of the page before quitting
// "ZORVAN_TEST_STARTED" is printed each time the script starts; the script
// may call mark(text), which prints "ZORVAN_TEST_MARK <text>" at once.
void attach_test_hook(Host& host);

}  // namespace desktop
