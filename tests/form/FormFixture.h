#pragma once

// The window's commands over scripted ports and the recording engine, with the form's change
// notifications wired to the commands as the real window wires them.

#include <memory>

#include "form/WindowCommands.h"
#include "support/RecordingAutomation.h"
#include "support/ScriptedPorts.h"

namespace tessary::test {

struct FormFixture {
    explicit FormFixture(std::string programFolder = "") {
        commands = std::make_unique<WindowCommands>(window.Ports(), engines,
                                                    std::move(programFolder), window.lookup);
        window.form.onChange = [this](FormControl control) {
            switch (control) {
                case FormControl::Text1:
                    commands->MasterChanged();
                    break;
                case FormControl::Text2:
                    commands->OutputFolderChanged();
                    break;
                case FormControl::Combo1:
                    commands->ModeChanged();
                    break;
            }
        };
    }

    std::vector<std::string> Calls() { return engines.Recorder().Lines(); }

    ScriptedWindow window;
    automation::RecordingFactory engines;
    std::unique_ptr<WindowCommands> commands;
};

}  // namespace tessary::test
