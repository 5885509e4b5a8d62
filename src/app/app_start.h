#pragma once
// The program's entry, shared by the executable and the start-up benchmark.

namespace qingwu::app {

// Settings that must be in place before the application object exists: the
// web engine's sandbox (off only when running as root, where it cannot work)
// and the shared OpenGL contexts the web engine needs.
void prepareProcess();

// Creates the application and the main window, shows it and runs the event
// loop until the main window is closed; returns the exit code.
int startUp(int argc, char** argv);

}  // namespace qingwu::app
