#pragma once
// The program's entry: creates the application, titled "Halvorin", shows the main window and runs the
// message loop until the window closes.

#include <functional>

class QApplication;

// `beforeLoop` runs after the main window is shown and before the loop starts (tests use it to close the
// window from a timer). Answers the loop's exit code.
int RunHalvorin(int argc, char** argv, const std::function<void(QApplication&)>& beforeLoop = {});
