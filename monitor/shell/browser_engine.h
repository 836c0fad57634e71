// The document mode the browser pane asks the system for: left alone, the system's browser
// control shows every page in its oldest mode, in which current forecast pages fall apart.
#pragma once

#include <cstdint>
#include <string>

#include "sys/registry.h"

namespace monitor {

// Where the system's browser control, as it starts in a program, looks for the program's
// engine: a number named after the program's file.
inline constexpr char kBrowserEmulationKey[] =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// The newest engine the control has, whatever mode a page declares.
inline constexpr std::uint32_t kNewestBrowserEngine = 11001;

// Asks for the newest engine for the program at that path, for the current user, unless the
// user's registry names one already: the installer's, or one the user chose. A registry that
// refuses the value leaves the pane in its oldest mode, without a word.
void requestNewestBrowserEngine(sys::Registry& registry, const std::string& executablePath);

}  // namespace monitor
