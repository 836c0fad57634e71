// A form with one control of each kind the Windows peers serve, wired so that what the user
// does shows in its labels.
#pragma once

#include <string>

#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/display.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/menus.h"
#include "ui/status_bar.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
#include "ui/up_down.h"
#include "ui/web_browser.h"

// Every control is a public member owned by the form. All of them are constructed, in declaration
// order, before the constructor body runs its three steps. main reaches Edit3 and Pocasi directly
// through these public members.
class TDemo : public ui::TForm {
public:
    explicit TDemo(ui::TApplication& application);

    ui::TMainMenu MainMenu1{this};
    ui::TMenuItem Program1{this};
    ui::TMenuItem Aktualizovat1{this};
    ui::TMenuItem Zprava1{this};
    ui::TMenuItem N1{this};
    ui::TMenuItem Konec1{this};
    ui::TMenuItem Napoveda1{this};
    ui::TMenuItem Oprogramu1{this};
    ui::TPopupMenu PopupMenu1{this};
    ui::TMenuItem Obnovit1{this};
    ui::TMenuItem N2{this};
    ui::TMenuItem Konec2{this};

    ui::TEdit Edit1{this};
    ui::TCheckBox CheckBox1{this};
    ui::TComboBox ComboBox1{this};
    ui::TEdit Edit2{this};
    ui::TUpDown UpDown1{this};
    ui::TProgressBar ProgressBar1{this};
    ui::TLabel Label1{this};
    ui::TLabel Label2{this};
    ui::TLabel Label3{this};
    ui::TLabel Label4{this};
    ui::TPanel Panel1{this};
    ui::TPie Pie1{this};
    ui::TGroupBox GroupBox1{this};
    ui::TLabel Label5{this};
    ui::TEdit Pocasi{this};
    ui::TEdit Edit3{this};
    ui::TButton Button1{this};
    ui::TLabel Label6{this};
    ui::TCppWebBrowser CppWebBrowser1{this};
    ui::TStatusBar StatusBar{this};
    // Declared before TrayIcon1, which takes its address in SetIcons. Members are destroyed in
    // reverse order, so the tray icon goes before the list it points at.
    ui::TImageList ImageList1{this, 42, 16, 16};
    ui::TTrayIcon TrayIcon1{this};
    ui::TTimer Timer1{this};

private:
    // createMenus, createControls and wireEvents run once each, in this order, from the
    // constructor.
    void createMenus();
    void createControls();
    void wireEvents();

    // Count of Timer1 ticks shown in Label1.
    int ticks_ = 0;
    // Every address seen by OnBeforeNavigate2, joined by " | ". It is never cleared.
    std::string navigations_;
};
