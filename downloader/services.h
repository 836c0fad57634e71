// The system services the downloader works through; real ones in the program, fakes in tests.
#pragma once

#include "sys/clipboard.h"
#include "sys/clock.h"
#include "sys/file_system.h"
#include "sys/http.h"
#include "sys/message_boxes.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/signature_check.h"
#include "sys/window_messages.h"

namespace downloader {

struct Services {
    sys::Http& http;
    sys::FileSystem& files;
    sys::Shell& shell;
    sys::WindowMessages& windows;
    sys::Clipboard& clipboard;
    sys::Registry& registry;
    sys::Clock& clock;
    sys::MessageBoxes& boxes;
    sys::SignatureCheck& crypto;
};

}  // namespace downloader
