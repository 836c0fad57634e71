// The programs keep text as UTF-8; the system's W functions take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace common::win32 {

std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);
// A whole number in decimal digits. std::to_wstring would bring the C runtime's whole wide
// printf into the programs.
std::wstring wideDecimal(long long value);

}  // namespace common::win32
