#pragma once

// The window's commands over scripted ports and the recording engine, with the form's change
// notifications wired to the commands as the real window wires them.

#include <memory>

#include "shell/form/Form1Commands.h"
#include "support/RecordingAutomation.h"
#include "support/ScriptedPorts.h"

namespace tessary::test {

struct FormFixture {
    explicit FormFixture(std::string programFolder = "") {
        commands = std::make_unique<Form1Commands>(
            Form1Ports{window.form, window.list, window.messages, window.input, window.files,
                       window.folders, window.desktop, window.pump, window.settings, engines,
                       std::move(programFolder), &window.lookup});
        window.form.onChange = [this](FormControl control) {
            switch (control) {
                case FormControl::Text1:
                    commands->Text1_Change();
                    break;
                case FormControl::Text2:
                    commands->Text2_Change();
                    break;
                case FormControl::Combo1:
                    commands->Combo1_Change();
                    break;
            }
        };
    }

    std::vector<std::string> Calls() { return engines.Recorder().Lines(); }

    ScriptedWindow window;
    automation::RecordingFactory engines;
    std::unique_ptr<Form1Commands> commands;
};

}  // namespace tessary::test
