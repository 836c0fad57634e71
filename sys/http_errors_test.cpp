/*
 * Checks the exact Czech texts: each listed code against its expected message for one host and
 * port, and the three single-argument formatters against sample inputs.
 */
#include "sys/http_errors.h"

#include <gtest/gtest.h>

namespace sys {
namespace {

TEST(HttpErrors, EachFailureNamesTheServerTheUserTyped) {
    // A system code and a socket code from the same group map to the same text. 12004 and 0 are
    // not in the switch and fall to the numbered default.
    const std::pair<unsigned long, std::string_view> cases[] = {
        {12007, "Server „data.example“ nebyl nalezen."},
        {12029, "K serveru „data.example:8080“ se nelze připojit."},
        {12002, "Server „data.example“ neodpovídá (vypršel časový limit)."},
        {10060, "Server „data.example“ neodpovídá (vypršel časový limit)."},
        {12152, "Server „data.example“ ukončil spojení bez odpovědi."},
        {12030, "Spojení se serverem „data.example“ bylo přerušeno."},
        {10054, "Spojení se serverem „data.example“ bylo přerušeno."},
        {12045, "Zabezpečené spojení se serverem „data.example“ nelze navázat (kód 12045)."},
        {12057, "Zabezpečené spojení se serverem „data.example“ nelze navázat (kód 12057)."},
        {12157, "Zabezpečené spojení se serverem „data.example“ nelze navázat (kód 12157)."},
        {12004, "Chyba připojení k serveru „data.example“ (kód 12004)."},
        {0, "Chyba připojení k serveru „data.example“ (kód 0)."},
    };
    for (const auto& [code, expected] : cases) {
        // Port 8080 appears only in the text for a refused connection.
        EXPECT_EQ(connectionErrorMessage(code, "data.example", 8080), expected) << code;
    }
}

TEST(HttpErrors, AddressAndFileFailuresQuoteWhatFailed) {
    // The address is shown bare, while the file path appears in quotes followed by its code.
    EXPECT_EQ(invalidAddressMessage("ftp://x/y"), "Neplatná adresa: ftp://x/y");
    EXPECT_EQ(tooManyRedirectsMessage("http://x/"), "Příliš mnoho přesměrování: http://x/");
    EXPECT_EQ(fileWriteErrorMessage("C:\\Data\\tpl.ini", 5),
              "Soubor „C:\\Data\\tpl.ini“ nelze zapsat (kód 5).");
}

}  // namespace
}  // namespace sys
