// event_contract.exe: the event-order table on the Windows peers, for its system test.
//   event_contract.exe --list   the rows' names, one per line
//   event_contract.exe N        runs row N (from 0) in this process: prints what the handlers
//                               saw and what the table expects; exit code 0 when they agree
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/contract/event_contract.h"
#include "ui/win32/peer_factory.h"
#include "ui/win32/win32_backend.h"
#include "win32_driver.h"

namespace {

void print(const char* heading, const std::vector<std::string>& events) {
    std::printf("%s\n", heading);
    for (const std::string& event : events) std::printf("  %s\n", event.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const auto& rows = ui::contract::rows();
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& row : rows) std::printf("%s\n", row.name);
        return 0;
    }
    const std::size_t index = argc == 2 ? std::strtoul(argv[1], nullptr, 10) : rows.size();
    if (index >= rows.size()) {
        std::fprintf(stderr, "usage: event_contract --list | event_contract ROW\n");
        return 2;
    }

    ui::win32::Win32Backend backend;
    ui::TApplication application(backend);
    application.SetTitle("Pořadí událostí");
    Win32Driver driver;
    ui::contract::Fixture fixture(application, driver);
    ui::win32::attachPeer(application, backend);
    ui::win32::attachPeers(fixture.form);

    const auto& row = rows[index];
    const std::vector<std::string> seen = ui::contract::run(row, fixture, driver);
    std::printf("%s\n", row.name);
    print("seen:", seen);
    print("expected:", row.expected);
    std::fflush(stdout);
    return seen == row.expected ? 0 : 1;
}
