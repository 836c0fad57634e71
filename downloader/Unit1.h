// Gorlan's main object. It keeps the name of the form that such a program is built around,
// but it is a command runner without a window: created once per start, it carries out the
// one command of that start, and its only "event" is the answer to a text job's request.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "downloader/services.h"

namespace downloader {

// Defined by version.cpp, which each build of the program compiles with its own version.
extern const char kVersion[];

// The settings of gorlan.ini, as read at every start.
struct Settings {
    std::string proxyHost;    // IP
    int proxyPort = 0;        // Port
    std::string url;          // URL: only a switch
    std::string program;      // caption of the monitor's window
    std::string edit;         // resting text of its receiving control
    std::string fileEndings;  // ASCII
};

class TMain {
public:
    // `parameters` are the command line's words after the program's name.
    TMain(Services services, std::vector<std::string> parameters);

    // The whole start: settings read, version written, the command carried out. An error the
    // command does not handle itself ends it in a box captioned "Gorlan".
    void FormCreate();

private:
    // Parameter k, counted from 1; empty beyond the last.
    const std::string& param(std::size_t k) const;
    std::size_t paramCount() const { return parameters_.size(); }
    std::string iniPath(std::string_view extension) const;

    void readSettingsAndWriteVersion();
    void dispatch();

    void showVersion();
    void showHelp();
    void showMissingParameterWarning();

    void runTextJob();
    // A text job's successful answer, handed on as a document.
    void NMHTTP1Success(const std::string& body);
    // To the monitor's receiving control, the file the job names, or the clipboard.
    void deliverDocument(const std::string& document);
    void deliverToWindow(sys::WindowId window, const std::string& document);
    void deliverToFile(const std::string& document);
    void keepBackup(const std::string& target);
    sys::WindowId findMonitorWindow();

    void runFileJob();
    bool downloadFile(const std::string& source, const std::string& target);
    void startVerified(const std::string& target, const std::string& source, bool downloaded);

    void detectProxy();

    void replaceProgram();
    void refuseLockedReplacement(const std::string& path, const std::string& failedRename);
    // The sentence the refusal's box adds when the program was there to be started.
    std::string restartFormerProgram(const std::string& path);
    void writeReplacementError(const std::string& description);

    // Tells the user why a file failed verification; a file this start downloaded goes, with
    // its manifest, while an older file of the user's stays.
    enum class RefusedFile { Keep, Remove };
    void refuseUnverified(const std::string& file, const std::string& reason,
                          const std::string& consequence, RefusedFile fate);

    Services services_;
    std::vector<std::string> parameters_;
    Settings settings_;
};

}  // namespace downloader
