// The probe's answers as JSON, in the shapes the system tests read.
#pragma once

#include <vector>

#include "json_writer.h"
#include "message_box.h"
#include "top_level.h"
#include "window_tree.h"

void writeWindowList(JsonWriter& json, const std::vector<TopLevelSummary>& windows);
void writeTree(JsonWriter& json, const WindowNode& node);
// `pressed` is empty when nothing was pressed; `closed` tells whether the box then went away.
void writeMessageBox(JsonWriter& json, const MessageBoxInfo& box, const MessageBoxButton* pressed,
                     bool closed);
