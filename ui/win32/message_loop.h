// The application's message loop, which also turns key combinations into menu shortcuts and
// lets the dialog manager move between a form's controls.
#pragma once

#include <functional>

namespace ui::win32 {

// Runs until the application posts its quit message; returns the exit code it posted.
int runMessageLoop();

// Runs until `done` is true after a message, or the quit message comes (it is posted again,
// so the outer loop ends too): the loop of a modal form.
void runMessageLoopUntil(const std::function<bool()>& done);

}  // namespace ui::win32
