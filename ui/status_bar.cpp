#include "ui/status_bar.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace ui {

void TStatusBar::AddPanel(TStatusPanel panel) {
    panels_.push_back(std::move(panel));
    changed(Property::Panels);
}

namespace {

// A wrong index is a programming error the platform reports as an error box, not a crash.
template <typename Panels>
auto& panelAt(Panels& panels, int index) {
    if (index < 0 || index >= static_cast<int>(panels.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return panels[static_cast<std::size_t>(index)];
}

}  // namespace

const std::string& TStatusBar::PanelText(int index) const { return panelAt(panels_, index).text; }

void TStatusBar::SetPanelText(int index, std::string text) {
    TStatusPanel& target = panelAt(panels_, index);
    if (text == target.text) return;
    target.text = std::move(text);
    changed(Property::Panels);
}

}  // namespace ui
