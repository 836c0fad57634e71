// The About box: version, the dates of the definition files (which the main window's
// start-up sequence fills), the downloader's state, and links to the maker's pages.
#pragma once

#include <string>

#include "sys/shell.h"
#include "ui/buttons.h"
#include "ui/display.h"
#include "ui/form.h"
#include "ui/image_list.h"

namespace monitor {

// What the box shows until the start-up sequence knows better; also what it shows then for a
// definition file without a date and for a downloader of no known version.
inline constexpr char kUnknownDate[] = "neznámo";
inline constexpr char kUnknownDownloader[] = "Neznámý nebo necertifikovaný";

class TAboutBox : public ui::TForm {
public:
    TAboutBox(ui::TApplication& application, sys::Shell& shell);

    // The data server's address when the box was opened: the banner links to its page there.
    std::string serverAddress;

    ui::TPanel Panel1{this};
    ui::TImageList Banner{this, 1, 271, 76}, Mascot{this, 1, 64, 64};
    ui::TImage ProgramIcon{this};           // the program's banner
    ui::TImage Image1{this};                // the maker's mascot
    ui::TLabel Label3{this};                // the maker's web site
    ui::TLabel Label4{this};                // the support e-mail address
    ui::TLabel Label5{this};                // the maker's team
    ui::TLabel Label2{this}, Label6{this};  // "FREEWARE" over its shadow
    ui::TLabel Label1{this};                // "Verze: " and the version
    ui::TLabel Label13{this};
    ui::TLabel Label9{this}, Label10{this};  // the forecast text's provider
    ui::TLabel Label7{this};                 // "Definice online zorbitů ze dne "
    ui::TLabel Label11{this};                // its date
    ui::TLabel Label8{this};                 // "Definice počasí/webkamer ze dne "
    ui::TLabel Label12{this};                // its date
    ui::TLabel Label14{this};                // "Definice download serverů ze dne "
    ui::TLabel Label15{this};                // its date
    ui::TLabel Label16{this};                // "Downloader dat: "
    ui::TLabel Label17{this};                // the downloader line
    ui::TButton OKButton{this};              // the default button: Enter closes the box

private:
    void createControls();
    void createLinks();
    // A control that opens the target in the user's browser or mail program when clicked.
    void link(ui::TControl& control, std::string target, std::string hint = {});
    // Hand pointer, hint, and link blue for a text.
    static void showAsLink(ui::TControl& control, std::string hint = {});

    sys::Shell& shell_;
};

}  // namespace monitor
