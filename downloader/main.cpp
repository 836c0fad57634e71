// Gorlan: the downloader's entry point. Its form stays hidden; one job per start.
#include "ui/win32/form_window.h"

int main() {
    const ui::win32::FormWindow mainForm("Gorlan", 0, 0, ui::win32::FormWindow::Visibility::Hidden);
    return 0;
}
