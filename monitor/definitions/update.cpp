// Refreshing the definition files from the data server: the downloader fetches each file the
// user accepts into Data, and the monitor watches the folder until they arrive, then reloads.
#include <optional>
#include <string>
#include <utility>

#include "monitor/Unit1.h"

namespace monitor {

bool TMain::confirmed(const std::string& question) const {
    return application().MessageDlg(question, ui::TMsgDlgType::Confirmation,
                                    {ui::TMsgDlgBtn::Yes, ui::TMsgDlgBtn::No}) ==
           ui::TModalResult::Yes;
}

void TMain::inform(const std::string& text) const {
    application().MessageDlg(text, ui::TMsgDlgType::Information, {ui::TMsgDlgBtn::OK});
}

void TMain::warn(const std::string& text) const {
    application().MessageDlg(text, ui::TMsgDlgType::Warning, {ui::TMsgDlgBtn::OK});
}

const char* TMain::updateRefusal(const char* whenOffline, const char* fromDisk) const {
    if (offline()) return whenOffline;
    if (localDataMode()) return fromDisk;
    return nullptr;
}

void TMain::Aktualizovatdata1Click(ui::TObject* Sender) {
    if (const char* refusal = updateRefusal(
            "Nelze aktualizovat zdrojová data v Offline režimu.",
            "Nelze aktualizovat zdrojová data z pevného disku, v Nastavení programu (klávesa F8) "
            "prosím vyberte nějaký internetový zdroj dat.")) {
        warn(refusal);
        return;
    }
    // Both questions come, whatever the first answer.
    const bool tplRequested = aktTpl(Sender, "");
    const bool pwcRequested = aktPwc(Sender, "");
    waitForDefinitions(tplRequested, pwcRequested, Sender);
}

bool TMain::aktTpl(ui::TObject*, const std::string& suffix) {
    return offerDefinitionDownload(
        "Přejete si aktualizovat soubor obsahující data online zorbitů (tpl.ini)?" + suffix,
        "tpl.ini");
}

bool TMain::aktPwc(ui::TObject*, const std::string& suffix) {
    return offerDefinitionDownload(
        "Přejete si aktualizovat soubor obsahující data počasí a webkamer (pwc.ini)?" + suffix,
        "pwc.ini");
}

bool TMain::offerDefinitionDownload(const std::string& question, const std::string& fileName) {
    if (!confirmed(question)) return false;
    // Taken before the start: the downloader may be done before the wait begins.
    definitionWritesBeforeDownload[fileName] = definitionWriteTime(fileName);
    // A text job written to a file: the downloader keeps the former file as its .old backup.
    return startDownloader(server.Text() + fileName, "W Data\\" + fileName);
}

definitions::WriteTime TMain::definitionWriteTime(const std::string& fileName) const {
    for (const sys::ListedFile& file : services_.files.listFiles(dataPath("Data\\*.ini")))
        if (file.name == fileName) return file.lastWriteUnixSeconds;
    return std::nullopt;
}

void TMain::waitForDefinitions(bool tplRequested, bool pwcRequested, ui::TObject* Sender) {
    if (!tplRequested && !pwcRequested) return;
    // A request made while an earlier one is still waited for joins that wait.
    if (!DefinitionsTimer.Enabled()) definitionsWait = {};
    for (const auto& [requested, name] :
         {std::pair{tplRequested, "tpl.ini"}, {pwcRequested, "pwc.ini"}})
        if (requested) {
            // A download started elsewhere is measured from now.
            auto before = definitionWritesBeforeDownload.extract(name);
            definitionsWait.expect(name, before ? before.mapped() : definitionWriteTime(name));
        }
    definitionsWaitSender = Sender;
    DefinitionsTimer.SetInterval(definitions::DefinitionsWait::kPassMilliseconds);
    DefinitionsTimer.SetEnabled(true);
}

void TMain::DefinitionsTimerTimer(ui::TObject*) {
    if (!definitionsWait.passesUsedUp())
        definitionsWait.look(services_.files.listFiles(dataPath("Data\\*.ini")));
    if (!definitionsWait.allArrived() && !definitionsWait.passesUsedUp()) return;
    // Inside another handler's box the reload would put the stored settings back under it
    // (whose "Yes" to saving would then save those): it waits until the box is closed.
    if (application().ModalOpen()) return;
    // Stopped first: the reload and the box below keep the message loop, and so this timer,
    // running.
    DefinitionsTimer.SetEnabled(false);
    // What did arrive is put to use even when another file never came.
    if (definitionsWait.anyArrived()) FormShow(definitionsWaitSender);
    if (definitionsWait.allArrived()) {
        inform(definitionsWait.report());
    } else {
        warn(definitionsWait.report());
    }
}

}  // namespace monitor
