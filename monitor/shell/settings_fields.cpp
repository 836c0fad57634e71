// What the settings fields hold, read by name. The fields are the live settings: the user
// may clear or mistype them at any moment, so each is read when it is used.
#include <optional>
#include <string>

#include "common/whole_number.h"
#include "monitor/Unit1.h"
#include "monitor/pages/page_rules.h"

namespace monitor {

std::optional<int> TMain::readingsRefreshMinutes() const {
    return common::parseWholeNumber(Edit1.Text());
}
std::optional<int> TMain::timeoutSetting() const { return common::parseWholeNumber(Edit6.Text()); }
std::optional<int> TMain::switchLimitSetting() const {
    return common::parseWholeNumber(Edit7.Text());
}

unsigned TMain::pageRefreshInterval(bool webcam) const {
    return pages::refreshInterval(webcam, Edit4.Text(), Edit5.Text());
}

TMain::PageRefresh TMain::webcamRefresh() const {
    switch (CheckBox9.State()) {
        case ui::TCheckBoxState::Checked:
            return PageRefresh::Complete;
        case ui::TCheckBoxState::Grayed:
            return PageRefresh::Normal;
        case ui::TCheckBoxState::Unchecked:
            break;
    }
    return PageRefresh::LoadAnew;
}

// A value past 255 wraps, as the form's byte-sized translucency takes it.
unsigned char TMain::translucency() const {
    return static_cast<unsigned char>(common::toWholeNumber(Edit2.Text()));
}

}  // namespace monitor
