// Zorbit2: the weather monitor's entry point.
#include "ui/win32/form_window.h"

int main() {
    const ui::win32::FormWindow mainForm("Zorbit2", 451, 416, ui::win32::FormWindow::Visibility::Shown);
    return ui::win32::runMessageLoop();
}
