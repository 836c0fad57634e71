// Small recording stand-ins for the shell, clipboard, message boxes and clock.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sys/clipboard.h"
#include "sys/clock.h"
#include "sys/message_boxes.h"
#include "sys/network.h"
#include "sys/shell.h"

namespace sys::fake {

class RecordingShell final : public Shell {
public:
    std::vector<std::string> opened;
    std::vector<std::string> parameters;       // of each open in `opened`; empty for a plain open
    std::vector<common::WindowHandle> owners;  // of each open in `opened`

private:
    void start(common::WindowHandle owner, const std::string& target,
               const std::string& parameterText) override {
        opened.push_back(target);
        parameters.push_back(parameterText);
        owners.push_back(owner);
    }
};

class RecordingClipboard final : public Clipboard {
public:
    void setTextBytes(std::string_view bytes) override { text = std::string(bytes); }
    std::string text;
};

class RecordingMessageBoxes final : public MessageBoxes {
public:
    struct Box {
        std::string text;
        std::string caption;
        Icon icon;

        bool operator==(const Box&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Box& box) {
            return out << box.caption << ": " << box.text;
        }
    };
    void show(const std::string& text, const std::string& caption, Icon icon) override {
        shown.push_back({text, caption, icon});
        if (onShow) onShow();
    }
    std::vector<Box> shown;
    std::function<void()> onShow;  // what happens while the box is open
};

// Connected or not as the test says; counts how often it was asked.
class FakeNetwork final : public Network {
public:
    bool connected() override {
        ++asked;
        return up;
    }
    bool up = true;
    int asked = 0;
};

// Time stands still except when slept; every sleep is recorded.
class FakeClock final : public Clock {
public:
    void sleep(int milliseconds) override {
        sleeps.push_back(milliseconds);
        if (onSleep) onSleep();
    }
    std::string localDateTimeText() override { return dateTimeText; }
    LocalDateTime localTime() override { return localNow; }
    std::int64_t unixSeconds() override { return unixNow; }

    std::vector<int> sleeps;
    std::function<void()> onSleep;  // lets a test change the world between attempts
    std::string dateTimeText = "16.12.2026 8:15:00";
    LocalDateTime localNow = localDateTime(2026, 12, 16, 8, 15);
    std::int64_t unixNow = 1'797'405'300;  // the same moment in Prague, an hour ahead of UTC
};

}  // namespace sys::fake
