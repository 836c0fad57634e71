// The platform's file-open dialog.
#pragma once

#include <string>
#include <utility>

#include "ui/component.h"

namespace ui {

class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;

    // "Description|pattern|Description|pattern"
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string filter) { filter_ = std::move(filter); }
    // Without the dot; added to a typed name that has no extension.
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(std::string extension) { defaultExt_ = std::move(extension); }
    // Proposed at the start; the full path chosen afterwards.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // Modal. True when the user chose a file; a cancelled dialog leaves FileName as it was.
    bool Execute();

private:
    std::string filter_;
    std::string defaultExt_;
    std::string fileName_;
};

}  // namespace ui
