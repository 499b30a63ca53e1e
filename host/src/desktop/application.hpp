#pragma once

namespace desktop {

// Starts the application with its one window and runs until the user quits.
int run_application(int argc, char** argv);

}  // namespace desktop
