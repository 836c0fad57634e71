/*
 * Builds the Czech failure texts of transfers. connectionErrorMessage picks a text by the system's
 * error code and quotes the host with quoted. For codes that have no specific cause to tell, it
 * adds the number with codeText. The other three functions only wrap the address or path they are
 * given.
 */
#include "sys/http_errors.h"

namespace sys {
namespace {

// The system's Internet error codes; its headers are not available to portable code. Wine
// lets some socket errors through unchanged, so those are named too.
enum : unsigned long {
    kSocketConnectionAborted = 10053,
    kSocketConnectionReset = 10054,
    kSocketTimeout = 10060,
    kTimeout = 12002,
    kNameNotResolved = 12007,
    kCannotConnect = 12029,
    kConnectionAborted = 12030,
    kConnectionReset = 12031,
    kCertificateDateInvalid = 12037,
    kCertificateNameInvalid = 12038,
    kUnknownAuthority = 12045,
    kCertificateErrors = 12055,
    kRevocationUnknown = 12056,
    kRevocationCheckFailed = 12057,
    kInvalidServerResponse = 12152,
    kSecureChannelError = 12157,
    kInvalidCertificate = 12169,
    kCertificateRevoked = 12170,
};

// Czech quotation marks: a low one before the text and a high one after it.
std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// Ends with the full stop, so a sentence built on it must not add one.
std::string codeText(unsigned long code) { return " (kód " + std::to_string(code) + ")."; }

}  // namespace

std::string connectionErrorMessage(unsigned long code, std::string_view host, int port) {
    const std::string server = quoted(host);
    // Codes missing from the switch, zero included, reach the default text along with their
    // number.
    switch (code) {
        case kNameNotResolved:
            return "Server " + server + " nebyl nalezen.";
        case kCannotConnect:
            // Only a refused connection names the port, as host:port inside one pair of quotes.
            return "K serveru " + quoted(std::string(host) + ":" + std::to_string(port)) +
                   " se nelze připojit.";
        case kTimeout:
        case kSocketTimeout:
            return "Server " + server + " neodpovídá (vypršel časový limit).";
        case kInvalidServerResponse:
            return "Server " + server + " ukončil spojení bez odpovědi.";
        case kConnectionAborted:
        case kConnectionReset:
        case kSocketConnectionAborted:
        case kSocketConnectionReset:
            return "Spojení se serverem " + server + " bylo přerušeno.";
        // All these causes share one text, so the code is kept to tell them apart.
        case kCertificateDateInvalid:
        case kCertificateNameInvalid:
        case kUnknownAuthority:
        case kCertificateErrors:
        case kRevocationUnknown:
        case kRevocationCheckFailed:
        case kSecureChannelError:
        case kInvalidCertificate:
        case kCertificateRevoked:
            return "Zabezpečené spojení se serverem " + server + " nelze navázat" + codeText(code);
        default:
            return "Chyba připojení k serveru " + server + codeText(code);
    }
}

std::string invalidAddressMessage(std::string_view address) {
    // The address stays unquoted, exactly as passed.
    return "Neplatná adresa: " + std::string(address);
}

std::string tooManyRedirectsMessage(std::string_view address) {
    return "Příliš mnoho přesměrování: " + std::string(address);
}

std::string fileWriteErrorMessage(std::string_view path, unsigned long code) {
    return "Soubor " + quoted(path) + " nelze zapsat" + codeText(code);
}

}  // namespace sys
