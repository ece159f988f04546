#pragma once

namespace kelvano {

// Creates the application and its three windows, and runs the event loop.
int runApplication(int argc, char *argv[]);

} // namespace kelvano
