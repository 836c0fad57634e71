// A monitor on the headless back-end with fake services, for the handlers' unit tests: a
// fresh form per test, files in memory under C:\Zorbit2, virtual time, scripted dialogs,
// signatures made with the fake's toy key.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "monitor/Unit1.h"
#include "sys/fake/fake_registry.h"
#include "sys/fake/fake_signature_check.h"
#include "sys/fake/memory_file_system.h"
#include "sys/fake/recording_services.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"

namespace monitor {

struct HeadlessMonitor {
    HeadlessMonitor() { main.AboutBox = &aboutBox; }

    // Every text that the third status panel shows from now on, also those overwritten at
    // once, into `texts`, which must outlive the form.
    void recordStatusTexts(std::vector<std::string>& texts) {
        auto peer = std::make_unique<ui::headless::RecordingPeer>();
        peer->onChanged = [this, &texts](ui::Property property) {
            if (property != ui::Property::Panels) return;
            const std::string& text = main.StatusBar.PanelText(2);
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        };
        main.StatusBar.setPeer(std::move(peer));
    }

    // The answers that the next dialogs get, in order.
    void answer(std::initializer_list<ui::TModalResult> answers) {
        for (const ui::TModalResult result : answers) backend.dialogs.answer(result);
    }
    // The texts of every dialog shown so far.
    std::vector<std::string> dialogTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : backend.dialogs.shown()) texts.push_back(shown.text);
        return texts;
    }
    // Virtual time passing: as many ticks of the one-second timer.
    void ticks(int count) { backend.advance(1000ULL * static_cast<unsigned>(count)); }

    // The texts of the application's error boxes shown so far.
    std::vector<std::string> errorBoxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : backend.dialogs.shown())
            if (shown.kind == ui::headless::ShownDialog::Kind::Exception)
                texts.push_back(shown.text);
        return texts;
    }

    ui::headless::HeadlessBackend backend;
    // The form asks for its own path while it is made.
    sys::fake::MemoryFileSystem files = [] {
        sys::fake::MemoryFileSystem installed;
        installed.executable = "C:\\Zorbit2\\zorbit2.exe";
        return installed;
    }();
    sys::fake::RecordingShell shell;
    sys::fake::FakeClock clock;
    sys::fake::FakeSignatureCheck signatures{files};
    ui::TApplication application{backend};
    sys::fake::FakeNetwork network;
    sys::fake::FakeRegistry registry;
    TMain main{application, Services{files, shell, clock, signatures, network, registry}};
    TAboutBox aboutBox{application, shell};
};

}  // namespace monitor
