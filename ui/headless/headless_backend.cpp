/*
 * Shows a modal form by asking the dialog script, with the form's caption as the dialog text.
 */
#include "ui/headless/headless_backend.h"

#include "ui/form.h"

namespace ui::headless {

TModalResult HeadlessBackend::showModalForm(TForm& form) {
    return dialogs.modalForm(form.Caption());
}

}  // namespace ui::headless
