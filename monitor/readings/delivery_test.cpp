/*
 * Tests how delivered text reaches the display through the Pocasi control's change handler. A
 * readings record fills the station, temperature, wind, cloudiness, forecast, status and link. A
 * version record and the resting text only end the wait. Each delivery ends the readings cycle's
 * wait, clearing updatePending, waitSeconds and switchCount. Each also puts "Pocasi" back in the
 * control, even when a step throws. Cases deliver one after another, so fields a record leaves
 * empty or unparsed keep what the previous delivery showed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

using ui::headless::Answer;
using ui::headless::ShownDialog;

// Goes through userSetText so the change handler runs as it would for a real download.
class MonitorDelivery : public ReadingsCycle {
protected:
    // What the downloader does: set the text, as the platform reports it.
    void deliver(const std::string& text) { main.Pocasi.userSetText(text); }
};

// The click starts a request, and the nonzero wait, switch count and Label6 caption show that the
// delivery resets all of them.
TEST_F(MonitorDelivery, AReadingsRecordFillsTheDisplay) {
    main.SpeedButton1Click(nullptr);
    main.readingsCycle.waitSeconds = 12;
    main.readingsCycle.switchCount = 3;
    main.Label6.SetCaption("95");
    // Fields by position: station "7", wind 270 at 5 m/s, cloudiness, then -12 degrees. With -12,
    // the tray uses the below-zero list at index 12 and the pie spans 270 ± 8, so 262 to 278.
    const std::string record = "7|270|5||Neznámá|-12||||";

    deliver(record);

    EXPECT_EQ(main.SpeedButton1.Caption(), "7");
    EXPECT_TRUE(main.SpeedButton1.Enabled());
    EXPECT_EQ(main.Label9.Caption(), "-12°C");
    EXPECT_EQ(main.TrayIcon1.Icons(), &main.ImageList2);
    EXPECT_EQ(main.TrayIcon1.IconIndex(), 12);
    EXPECT_EQ(main.Image.PictureList(), &main.ImageList4);
    EXPECT_EQ(main.Image.PictureIndex(), 0);
    EXPECT_EQ(main.Label13.Caption(), "270° (5m/s)");
    EXPECT_TRUE(main.Pie1.Visible());
    EXPECT_EQ(main.Pie1.StartAngle(), 262);
    EXPECT_EQ(main.Pie1.EndAngle(), 278);
    EXPECT_EQ(main.Label18.Caption(), "Neznámá");
    EXPECT_EQ(main.TrayIcon1.Hint(), "Zorbit 7 (-12°C)\nNeznámá\nVítr 270° (5m/s)");
    EXPECT_EQ(main.Predpoved.Caption(), "");
    EXPECT_EQ(main.StatusBar.PanelText(1), monitor.clock.dateTimeText);
    EXPECT_EQ(main.StatusBar.PanelText(2), "");
    EXPECT_EQ(main.stationLink, "");
    EXPECT_EQ(main.updateInfoLine, record);
    EXPECT_EQ(main.Label6.Caption(), "0");
    EXPECT_FALSE(main.readingsCycle.updatePending);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
    EXPECT_EQ(main.readingsCycle.switchCount, 0);
    EXPECT_EQ(main.Pocasi.Text(), "Pocasi");
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(MonitorDelivery, TheLastFieldsGoToForecastStatusAndLink) {
    deliver("Praha|90|3||Jasno|20||Vše v pořádku|Zítra hezky|http://praha.cz/");
    EXPECT_EQ(main.Predpoved.Caption(), "Zítra hezky");
    EXPECT_EQ(main.StatusBar.PanelText(2), "Vše v pořádku");
    EXPECT_EQ(main.stationLink, "http://praha.cz/");
}

// Unparsed fields ("5.5", hex) change only the label to "-". An empty field changes nothing. A
// value past the tray list, such as 42 or -32, gives icon index -1.
TEST_F(MonitorDelivery, TheTemperatureField) {
    struct Case {
        const char* field;
        const char* label;
        const ui::TImageList* icons;
        int icon;
        int picture;
    };
    // Each case follows a reading of 10 degrees: label "10°C", icon 10 of the list from
    // zero, picture 5.
    const Case cases[] = {
        {"+5", "+5°C", &main.ImageList1, 5, 4},    {"0", "0°C", &main.ImageList1, 0, 3},
        {"-1", "-1°C", &main.ImageList2, 1, 2},    {"42", "42°C", &main.ImageList1, -1, 8},
        {"-32", "-32°C", &main.ImageList2, -1, 0}, {"5.5", "-", &main.ImageList1, 10, 5},
        {"", "10°C", &main.ImageList1, 10, 5},     {"0x10", "-", &main.ImageList1, 10, 5},
        {"-0x5", "-", &main.ImageList1, 10, 5},
    };
    // Each case first shows 10 degrees so that values left untouched can be told apart from values
    // that were set.
    for (const Case& test : cases) {
        deliver("Praha|||||10");
        deliver(std::string("Praha|90|3||Jasno|") + test.field + "||Zpráva");
        EXPECT_EQ(main.Label9.Caption(), test.label) << test.field;
        EXPECT_EQ(main.TrayIcon1.Icons(), test.icons) << test.field;
        EXPECT_EQ(main.TrayIcon1.IconIndex(), test.icon) << test.field;
        EXPECT_EQ(main.Image.PictureIndex(), test.picture) << test.field;
        // The rest of the record is shown whatever the temperature.
        EXPECT_EQ(main.TrayIcon1.Hint(),
                  "Zorbit Praha (" + std::string(test.label) + ")\nJasno\nVítr 90° (3m/s)");
        EXPECT_EQ(main.StatusBar.PanelText(2), "Zpráva");
    }
}

// The wedge is the direction ± 8, so 0 gives -8 to 8. A direction that does not parse hides the
// pie and keeps the previous angles, which is why each hidden case repeats the angles of the case
// before it.
TEST_F(MonitorDelivery, AWindDirectionThatIsNoNumberHidesThePie) {
    const std::tuple<const char*, bool, int, int> cases[] = {
        {"0", true, -8, 8},  {"SZ", false, -8, 8},    {"+45", true, 37, 53},
        {"", false, 37, 53}, {"0x2D", false, 37, 53},
    };
    for (const auto& [direction, shown, start, end] : cases) {
        deliver(std::string("Praha|") + direction + "|4");
        EXPECT_EQ(main.Pie1.Visible(), shown) << direction;
        EXPECT_EQ(main.Pie1.StartAngle(), start) << direction;
        EXPECT_EQ(main.Pie1.EndAngle(), end) << direction;
        EXPECT_EQ(main.Label13.Caption(), std::string(direction) + "° (4m/s)");
    }
}

// With no separator the whole text becomes the station. The forecast, status and link are cleared,
// while the empty temperature keeps "3°C".
TEST_F(MonitorDelivery, ATextWithoutSeparatorsIsAReadingOfEmptyFields) {
    deliver("Praha|||||3||Zpráva|Předpověď|http://p/");
    deliver("Porucha serveru");
    EXPECT_EQ(main.SpeedButton1.Caption(), "Porucha serveru");
    EXPECT_EQ(main.Label9.Caption(), "3°C");
    EXPECT_EQ(main.Label13.Caption(), "° (m/s)");
    EXPECT_FALSE(main.Pie1.Visible());
    EXPECT_EQ(main.Predpoved.Caption(), "");
    EXPECT_EQ(main.StatusBar.PanelText(2), "");
    EXPECT_EQ(main.stationLink, "");
}

// The previous record stays in updateInfoLine and on the button, and the button stays disabled
// from the click.
TEST_F(MonitorDelivery, AVersionRecordEndsTheWaitingButShowsNothing) {
    deliver("Praha|||||3");
    main.SpeedButton1Click(nullptr);
    main.readingsCycle.waitSeconds = 12;
    main.readingsCycle.switchCount = 2;

    // Declines the new-version offer so the test continues without an update.
    monitor.backend.dialogs.answer(ui::TModalResult::No);  // the offer of the new version
    deliver("1|1.0.2.0|0|0||0|||NewVer");
    EXPECT_FALSE(main.readingsCycle.updatePending);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
    EXPECT_EQ(main.readingsCycle.switchCount, 0);
    EXPECT_FALSE(main.SpeedButton1.Enabled());
    EXPECT_EQ(main.SpeedButton1.Caption(), "Praha");
    EXPECT_EQ(main.updateInfoLine, "Praha|||||3");
    EXPECT_EQ(main.Pocasi.Text(), "Pocasi");

    // The marker must match in case: "newver" is read as a readings record with station "1".
    deliver("1|1.0.2.0|0|0||0|||newver");
    EXPECT_EQ(main.SpeedButton1.Caption(), "1");
    EXPECT_TRUE(main.SpeedButton1.Enabled());
}

TEST_F(MonitorDelivery, TheRestingTextOnlyEndsTheWaiting) {
    deliver("Praha|||||3");
    main.SpeedButton1Click(nullptr);
    main.readingsCycle.waitSeconds = 12;
    main.readingsCycle.switchCount = 2;

    // The control already holds the resting text, so only the cycle's answer runs.
    main.PocasiChange(&main.Pocasi);
    EXPECT_FALSE(main.readingsCycle.updatePending);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
    EXPECT_EQ(main.readingsCycle.switchCount, 0);
    EXPECT_EQ(main.SpeedButton1.Caption(), "Praha");
    EXPECT_FALSE(main.SpeedButton1.Enabled());
}

// The first echo's answer starts a new request. Restoring the resting text reruns the handler,
// which echoes "Pocasi" and ends that request too.
TEST_F(MonitorDelivery, TheResetRunsTheHandlerAgainNested) {
    main.fullEcho = true;
    // A request made while the first echo is open is ended again by the nested run.
    monitor.backend.dialogs.answerWith([this](const ShownDialog&) {
        main.SpeedButton1Click(nullptr);
        main.readingsCycle.waitSeconds = 5;
        return Answer{ui::TModalResult::OK, {}};
    });
    monitor.backend.dialogs.answer(ui::TModalResult::OK);

    deliver("Praha|||||3");
    std::vector<std::string> echoes;
    for (const ShownDialog& shown : monitor.backend.dialogs.shown()) echoes.push_back(shown.text);
    EXPECT_EQ(echoes, (std::vector<std::string>{"Praha|||||3", "Pocasi"}));
    EXPECT_FALSE(main.readingsCycle.updatePending);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
}

// The echo throws, so showReadings never runs and the caption stays. The catch still restores
// "Pocasi", whose nested run takes the queued OK, and then rethrows into one error box.
TEST_F(MonitorDelivery, AFailingStepStillRestoresTheRestingText) {
    main.SpeedButton1.SetCaption("Zorbit2");
    main.fullEcho = true;
    monitor.backend.dialogs.answerWith(
        [](const ShownDialog&) -> Answer { throw std::runtime_error("Selhání"); });
    monitor.backend.dialogs.answer(ui::TModalResult::OK);

    deliver("Praha|||||3");
    EXPECT_EQ(main.Pocasi.Text(), "Pocasi");
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Selhání"});
    EXPECT_EQ(main.SpeedButton1.Caption(), "Zorbit2");
}

}  // namespace
}  // namespace monitor
