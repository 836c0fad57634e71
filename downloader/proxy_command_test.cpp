// "proxy": the system's proxy stored in the settings for the text jobs.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

#include "downloader/downloader_fixture.h"

namespace downloader {
namespace {

struct ProxyCase {
    const char* name;
    std::optional<std::uint32_t> enabled;
    std::optional<std::string> server;
    const char* boxText;  // nullptr: the error box instead
    const char* ip;
    const char* port;
};

void PrintTo(const ProxyCase& c, std::ostream* out) { *out << c.name; }

class GorlanProxy : public Gorlan, public testing::WithParamInterface<ProxyCase> {};

TEST_P(GorlanProxy, StoresTheSystemProxy) {
    const ProxyCase& c = GetParam();
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\";
    if (c.enabled) registry.numbers[key + "ProxyEnable"] = *c.enabled;
    if (c.server) registry.texts[key + "ProxyServer"] = *c.server;
    files.writeFile(kIni, "[Main]\r\nIP=old\r\nPort=1\r\n");

    run({c.name[0] == 'n' ? "nast" : "proxy"});

    ASSERT_EQ(boxes.shown.size(), 1u);
    if (c.boxText) {
        EXPECT_EQ(boxes.shown[0], (Box{c.boxText, "Nápověda", Icon::Information}));
    } else {
        EXPECT_EQ(boxes.shown[0].caption, "Gorlan");
    }
    EXPECT_EQ(setting("IP"), c.ip);
    EXPECT_EQ(setting("Port"), c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, GorlanProxy,
    testing::Values(
        ProxyCase{"off", 0, "ignored:1", "Nastavení proběhlo úspěšně\nProxy server není používán",
                  "", "0"},
        ProxyCase{"on", 1, "myproxy:8080",
                  "Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: myproxy\nPort: 8080",
                  "myproxy", "8080"},
        ProxyCase{"nast_same", 1, "myproxy:8080",
                  "Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: myproxy\nPort: 8080",
                  "myproxy", "8080"},
        ProxyCase{"second_colon", 1, "myproxy:3128:x",
                  "Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: myproxy\nPort: 3128",
                  "myproxy", "3128"},
        ProxyCase{"on_without_address", 1, "", "Proxy server je zapnut, ale adresa není zadána", "",
                  "0"},
        ProxyCase{"on_without_value", 1, std::nullopt,
                  "Proxy server je zapnut, ale adresa není zadána", "", "0"},
        ProxyCase{"port_not_a_number", 1, "http=a:1;https=b:2", nullptr, "old", "1"},
        ProxyCase{"host_without_port", 1, "myproxy", nullptr, "old", "1"},
        ProxyCase{"enable_missing", std::nullopt, "myproxy:8080", nullptr, "old", "1"}),
    [](const testing::TestParamInfo<ProxyCase>& param) { return param.param.name; });

}  // namespace
}  // namespace downloader
