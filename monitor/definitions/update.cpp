// Refreshing the definition files from the data server: the downloader fetches each file the
// user accepts into Data, and the monitor watches the folder until they arrive, then reloads.
#include <cstdint>
#include <string>

#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The downloader gives no sign of finishing: a file written in the last ten days counts as
// the one it fetched.
constexpr std::int64_t kFreshSeconds = 10 * 24 * 60 * 60;
constexpr int kPolls = 50;
constexpr int kPollMilliseconds = 500;

}  // namespace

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

const char* TMain::updateRefusal(const char* offline, const char* fromDisk) const {
    if (CheckBox2.Checked()) return offline;
    if (server.Text().starts_with(kLocalServerPrefix)) return fromDisk;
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
    // A text job written to a file: the downloader keeps the former file as its .old backup.
    return startDownloader(server.Text() + fileName, "W Data\\" + fileName);
}

void TMain::waitForDefinitions(bool tplRequested, bool pwcRequested, ui::TObject* Sender) {
    const std::string report =
        std::string(tplRequested ? "\ntpl.ini" : "") + (pwcRequested ? "\npwc.ini" : "");
    if (report.empty()) return;
    for (int poll = 0; poll < kPolls; ++poll) {
        services_.clock.sleep(kPollMilliseconds);
        for (const sys::ListedFile& file : services_.files.listFiles(dataPath("Data\\*.ini"))) {
            if (file.lastWriteUnixSeconds <= services_.clock.unixSeconds() - kFreshSeconds)
                continue;
            if (file.name == "tpl.ini") tplRequested = false;
            if (file.name == "pwc.ini") pwcRequested = false;
        }
        if (!tplRequested && !pwcRequested) {
            FormShow(Sender);
            break;
        }
    }
    inform("Následující soubory byly zaktualizovány:" + report);
}

}  // namespace monitor
