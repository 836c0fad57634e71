// Delivered text: the receiving control's change, the dispatch by record kind, and the
// display of a readings record.
#include <optional>
#include <string>

#include "common/whole_number.h"
#include "monitor/Unit1.h"
#include "monitor/artwork/artwork_rules.h"
#include "monitor/readings/readings_rules.h"
#include "monitor/readings/records.h"

namespace monitor {
namespace {

// The downloader finds the control by this text; any other text is a delivery.
constexpr char kRestingText[] = "Pocasi";

}  // namespace

void TMain::PocasiChange(ui::TObject*) {
    readingsCycle.answered();
    // The resting text must come back whatever fails, or no later delivery finds the
    // control. Restoring it runs this handler again, nested, and that run may throw too,
    // which a destructor could not pass on: hence a catch rather than a guard object.
    try {
        if (fullEcho) application().ShowMessage(Pocasi.Text());
        const std::string text = Pocasi.Text();
        if (text != kRestingText) {
            if (readings::isVersionRecord(text)) {
                handleVersionRecord();
            } else {
                showReadings(text);
            }
        }
    } catch (...) {
        Pocasi.SetText(kRestingText);
        throw;
    }
    Pocasi.SetText(kRestingText);
}

void TMain::showReadings(const std::string& text) {
    updateInfoLine = text;
    StatusBar.SetPanelText(1, services_.clock.localDateTimeText());

    const readings::ReadingsRecord record = readings::parseReadingsRecord(text);
    if (const std::string& temperature = record.temperature; !temperature.empty()) {
        if (const std::optional<int> degrees = common::parseDecimalWholeNumber(temperature)) {
            const artwork::TrayIconChoice icon =
                artwork::trayIconFor(*degrees, ImageList1.Count(), ImageList2.Count());
            TrayIcon1.SetIcons(icon.list == artwork::TrayIconList::BelowZero ? &ImageList2
                                                                             : &ImageList1);
            TrayIcon1.SetIconIndex(icon.index);
            Label9.SetCaption(temperature + "°C");
            Image.SetPicture(&ImageList4, artwork::thermometerPicture(*degrees));
        } else {
            Label9.SetCaption("-");
        }
    }

    SpeedButton1.SetCaption(record.station);
    Label13.SetCaption(record.windDirection + "° (" + record.windSpeed + "m/s)");
    if (const std::optional<readings::WindWedge> wedge =
            readings::windWedge(record.windDirection)) {
        Pie1.SetVisible(true);
        Pie1.SetAngles(wedge->startAngle, wedge->endAngle);
    } else {
        Pie1.SetVisible(false);
    }
    Label18.SetCaption(record.cloudiness);
    Predpoved.SetCaption(record.forecast);
    showCycleStatus(record.status);
    stationLink = record.stationLink;
    TrayIcon1.SetHint(artwork::trayHint(SpeedButton1.Caption(), Label9.Caption(), Label18.Caption(),
                                        Label13.Caption()));
    Label6.SetCaption("0");
    SpeedButton1.SetEnabled(true);
    lastReadingsAt = services_.clock.unixSeconds();
    showReadingsFreshness();
}

}  // namespace monitor
