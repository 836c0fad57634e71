#include "monitor/Unit2.h"

#include <utility>

#include "common/addresses.h"
#include "common/downloader_address.h"

namespace monitor {
namespace {

constexpr ui::TColor kLinkBlue = 0xFF0000;  // blue, as the system stores colours: 0xBBGGRR
constexpr ui::TColor kSilver = 0xC0C0C0;
constexpr ui::TColor kGreen = 0x008000;

void put(ui::TControl& control, ui::TControl& parent, int left, int top, int width, int height,
         std::string caption = {}) {
    control.SetParent(&parent);
    control.SetBounds(left, top, width, height);
    control.SetCaption(std::move(caption));
}

}  // namespace

TAboutBox::TAboutBox(ui::TApplication& application, sys::Shell& shell)
    : TForm(application), shell_(shell) {
    SetCaption("O programu...");
    SetBorderStyle(ui::TFormBorderStyle::Dialog);
    SetClientSize(296, 305);
    createControls();
    createLinks();
}

void TAboutBox::createControls() {
    put(Panel1, *this, 8, 8, 281, 258);
    Panel1.SetColor(ui::clWhite);
    Panel1.SetBevels(ui::TBevelCut::Raised, ui::TBevelCut::Lowered);

    put(ProgramIcon, Panel1, 5, 5, 271, 76);
    ProgramIcon.SetPicture(&Banner, 0);
    put(Image1, Panel1, 8, 88, 64, 64);
    Image1.SetPicture(&Mascot, 0);

    put(Label3, Panel1, 80, 88, 190, 13, common::kMakerSiteName);
    put(Label4, Panel1, 80, 104, 190, 13, common::kSupportEmail);
    put(Label5, Panel1, 80, 120, 190, 13, common::kMakerTeamName);
    // The silver copy lies two pixels lower and to the right, a shadow under the green one.
    put(Label6, Panel1, 182, 138, 90, 16, "FREEWARE");
    Label6.SetFont({.name = "Arial", .height = 12, .bold = true, .color = kSilver});
    put(Label2, Panel1, 180, 136, 90, 16, "FREEWARE");
    Label2.SetFont({.name = "Arial", .height = 12, .bold = true, .color = kGreen});
    put(Label1, Panel1, 80, 138, 96, 13, "Verze");
    put(Label13, Panel1, 80, 154, 96, 13, "1. 2. 2005");
    put(Label9, Panel1, 8, 172, 200, 13, "Text předpovědi je generován ze skriptu");
    put(Label10, Panel1, 8, 186, 200, 13, common::kForecastProviderName);

    const struct {
        ui::TLabel& label;
        int left, top, width;
        const char* caption;
    } lines[] = {
        {Label7, 8, 204, 170, "Definice online zorbitů ze dne "},
        {Label11, 180, 204, 96, kUnknownDate},
        {Label8, 8, 218, 170, "Definice počasí/webkamer ze dne "},
        {Label12, 180, 218, 96, kUnknownDate},
        {Label14, 8, 232, 170, "Definice download serverů ze dne "},
        {Label15, 180, 232, 96, kUnknownDate},
        {Label16, 8, 246, 86, "Downloader dat: "},
        {Label17, 96, 246, 180, kUnknownDownloader},
    };
    for (const auto& line : lines)
        put(line.label, Panel1, line.left, line.top, line.width, 13, line.caption);
    // The values keep to the right edge, clear of their captions in any font.
    for (ui::TLabel* value : {&Label11, &Label12, &Label15, &Label17})
        value->SetAlignment(ui::TAlignment::RightJustify);

    put(OKButton, *this, 111, 274, 75, 25, "OK");
    OKButton.SetDefault(true);
    OKButton.OnClick = [this](ui::TObject*) { Close(); };
}

void TAboutBox::createLinks() {
    showAsLink(ProgramIcon);
    ProgramIcon.OnClick = [this](ui::TObject*) {
        // The server text may name anything; only a web page may reach the shell.
        if (const auto page = common::downloaderArgument(
                serverAddress + "index.php?programy;zorbit2", common::AllowedSchemes::Web))
            shell_.open(Handle(), *page);
    };
    link(Image1, common::kMakerPortal, common::kMascotName);
    link(Label3, common::kMakerPortal, common::kMakerPortalName);
    link(Label4, std::string("mailto:") + common::kSupportEmail + "?subject=Zorbit2",
         "Poslat autorovi E-mail");
    link(Label5, common::kAuthorSite, "Autorovy osobní stránky");
    link(Label10, common::kForecastProviderSite);
}

void TAboutBox::link(ui::TControl& control, std::string target, std::string hint) {
    showAsLink(control, std::move(hint));
    control.OnClick = [this, target = std::move(target)](ui::TObject*) {
        shell_.open(Handle(), target);
    };
}

void TAboutBox::showAsLink(ui::TControl& control, std::string hint) {
    control.SetCursor(ui::TCursor::HandPoint);
    control.SetHint(std::move(hint));
    if (dynamic_cast<ui::TLabel*>(&control)) {
        ui::TFont font = control.Font();
        font.color = kLinkBlue;
        control.SetFont(font);
    }
}

}  // namespace monitor
