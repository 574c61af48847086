#pragma once

// What the window's commands work with: the window's ports, the folder questions of the
// walk, the application title and the program folder.

#include <string>

#include "form/WindowPorts.h"
#include "shell/Paths.h"

namespace tessary {

struct FormContext : WindowPorts {
    FolderLookup& lookup;
    std::string title;
    std::string programFolder;  // no closing separator
};

// Shows a plain message: OK only, no icon, the application title.
inline void ShowPlain(const FormContext& context, const std::string& text) {
    context.messages.ShowMessage(text, context.title, MessageButtons::Ok, MessageIcon::None);
}

}  // namespace tessary
