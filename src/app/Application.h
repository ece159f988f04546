#pragma once

#include <functional>

namespace kelvano {

class TForm1;

// Creates the application and its three windows, and runs the event loop.
// `montree` runs once the main window is shown (the start-up benchmark
// times the whole process up to its first paint).
int runApplication(int argc, char *argv[], const std::function<void(TForm1 &)> &montree = {});

} // namespace kelvano
