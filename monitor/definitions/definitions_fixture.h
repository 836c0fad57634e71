// Definition files for tests that run the start-up sequence: four thermometers with their
// sources, two pages and two servers, in the files' own code page.
#pragma once

#include <string_view>

#include "common/cp1250.h"
#include "sys/fake/memory_file_system.h"

namespace monitor {

inline constexpr char kTplPath[] = "C:\\Zorbit2\\Data\\tpl.ini";
inline constexpr char kPwcPath[] = "C:\\Zorbit2\\Data\\pwc.ini";
inline constexpr char kSettingsPath[] = "C:\\Zorbit2\\zorbit2.ini";
// The downloader's jobs that fetch them from the sample data server.
inline constexpr char kTplJob[] = "http://127.0.0.1:8765/tpl.ini W Data\\tpl.ini";
inline constexpr char kPwcJob[] = "http://127.0.0.1:8765/pwc.ini W Data\\pwc.ini";

inline void writeCp1250(sys::fake::MemoryFileSystem& files, const char* path,
                        std::string_view utf8) {
    files.writeFile(path, common::utf8ToCp1250(utf8));
}

inline void writeSampleDefinitions(sys::fake::MemoryFileSystem& files) {
    writeCp1250(files, kTplPath,
                "[Main]\r\n1N=Praha-Ruzyně\r\n1C=/online/praha.php\r\n2N=Brno\r\n"
                "2C=/online/brno.php\r\n3N=Sněžka\r\n3C=/online/snezka.php\r\n4N=Ostrava\r\n"
                "4C=/online/ostrava.php\r\nD=16.12.2026\r\n\r\n[Servery]\r\n"
                "S1=http://127.0.0.1:8765/\r\nS2=http://127.0.0.1:9/\r\nD=15.12.2026\r\n");
    writeCp1250(files, kPwcPath,
                "[Main]\r\n1N=Předpověď pro Čechy\r\n1C=http://127.0.0.1:8765/cechy.php\r\n"
                "2N=Webkamera Sněžka\r\n2C=http://127.0.0.1:8765/snezka.png\r\n2T=1\r\n"
                "D=14.12.2026\r\n");
}

}  // namespace monitor
