// A monitor ready for the version check and the self-update: a downloader path, an internet
// data server and known definition dates, the tick running, and every text that the third
// status panel shows recorded.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "monitor/monitor_fixture.h"

namespace monitor {

inline constexpr char kDownloaderPath[] = "C:\\Zorbit2\\gorlan.exe";
inline constexpr char kDataServer[] = "http://127.0.0.1:8765/";

using Texts = std::vector<std::string>;

struct MaintainedMonitor {
    MaintainedMonitor() {
        main.Gorlanpath.SetText(kDownloaderPath);
        main.server.AddItem(kDataServer);
        main.server.SetItemIndex(0);
        main.AboutBox->Label11.SetCaption("16.12.2026");
        main.AboutBox->Label12.SetCaption("14.12.2026");
        main.Edit1.SetText("0");  // no readings requests from the tick
        main.Edit2.SetText("200");
        main.Edit6.SetText("30");
        main.Edit7.SetText("5");
        monitor.recordStatusTexts(statusTexts);
        main.Timer1.SetEnabled(true);
    }

    void deliver(const std::string& text) { main.Pocasi.SetText(text); }
    void answer(std::initializer_list<ui::TModalResult> answers) { monitor.answer(answers); }
    void ticks(int count) { monitor.ticks(count); }
    Texts dialogTexts() const { return monitor.dialogTexts(); }
    // The parameter texts of the downloader's starts.
    const Texts& downloaderStarts() const { return monitor.shell.parameters; }
    // The program download the tick watches, if any.
    std::optional<maintenance::UpdateDownloadKind> watchedKind() const {
        if (!main.selfUpdate) return std::nullopt;
        return main.selfUpdate->updateDownloadKind;
    }

    // Before the monitor, whose status bar's peer writes to it.
    Texts statusTexts;
    HeadlessMonitor monitor;
    TMain& main = monitor.main;
};

}  // namespace monitor
