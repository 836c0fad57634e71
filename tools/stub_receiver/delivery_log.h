// The stub receiver's record of what reached it, for the tests to read.
//
// One line per event, each written whole by a single write: "ready 0x<window handle>" once
// the window exists, then "recv <milliseconds> <hex of the bytes>" per delivery: the moment
// the delivery reached the handler on the performance counter's clock (tools/timing), then
// the bytes in lower-case hex, nothing for an empty text. Lines end in "\n"; a line without
// its end is still being written.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "sys/win32/handles.h"

class DeliveryLog {
public:
    // An empty path logs nothing.
    explicit DeliveryLog(const std::wstring& path);

    void ready(HWND window);
    void received(std::string_view bytes);

private:
    void writeLine(const std::string& line);

    sys::win32::FileHandle file_;
};
