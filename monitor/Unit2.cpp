#include "monitor/Unit2.h"

namespace monitor {

TAboutBox::TAboutBox(ui::TApplication& application) : TForm(application) {
    SetCaption("O programu...");
    SetBorderStyle(ui::TFormBorderStyle::Dialog);
    SetClientSize(296, 305);

    const struct {
        ui::TLabel& label;
        int left, top, width;
        const char* caption;
    } lines[] = {
        {Label7, 8, 216, 176, "Definice online zorbitů ze dne "},
        {Label11, 184, 216, 104, kUnknownDate},
        {Label8, 8, 232, 176, "Definice počasí/webkamer ze dne "},
        {Label12, 184, 232, 104, kUnknownDate},
        {Label14, 8, 248, 176, "Definice download serverů ze dne "},
        {Label15, 184, 248, 104, kUnknownDate},
        {Label17, 96, 264, 192, kUnknownDownloader},
    };
    for (const auto& line : lines) {
        line.label.SetParent(this);
        line.label.SetBounds(line.left, line.top, line.width, 13);
        line.label.SetCaption(line.caption);
    }
}

}  // namespace monitor
