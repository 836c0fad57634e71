/*
 * Execute shows the back-end's open dialog through showModally and stores the path only when one
 * was chosen.
 */
#include "ui/open_dialog.h"

#include "ui/application.h"

namespace ui {

bool TOpenDialog::Execute() {
    std::optional<std::string> chosen = application().showModally([this] {
        return application().backend().showOpenDialog({filter_, defaultExt_, fileName_});
    });
    if (!chosen) return false;
    fileName_ = std::move(*chosen);
    return true;
}

}  // namespace ui
