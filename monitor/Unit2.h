// The About box: the dates of the definition files and the downloader's line, which the
// main window's start-up sequence fills.
#pragma once

#include "ui/display.h"
#include "ui/form.h"

namespace monitor {

// What the box shows until the start-up sequence knows better; also what it shows then for a
// definition file without a date and for a downloader of no known version.
inline constexpr char kUnknownDate[] = "neznámo";
inline constexpr char kUnknownDownloader[] = "Neznámý nebo necertifikovaný";

class TAboutBox : public ui::TForm {
public:
    explicit TAboutBox(ui::TApplication& application);

    ui::TLabel Label7{this};   // "Definice online zorbitů ze dne "
    ui::TLabel Label11{this};  // its date
    ui::TLabel Label8{this};   // "Definice počasí/webkamer ze dne "
    ui::TLabel Label12{this};  // its date
    ui::TLabel Label14{this};  // "Definice download serverů ze dne "
    ui::TLabel Label15{this};  // its date
    ui::TLabel Label17{this};  // the downloader line
};

}  // namespace monitor
