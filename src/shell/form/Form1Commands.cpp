/*
 * Forwards each Form1 event to the list, engine and start-up functions, which share state held in
 * one Impl: a ListContext built from the ports, the automation factory, an InsertionRun and a
 * ListDrag. context is declared before run and drag, so it is built first; both read it while they
 * are built. Setting stores and pointer rules run under RunAtBoundary with the handler's name, so
 * a failure there does not leave the handler.
 */
#include "shell/form/Form1Commands.h"

#include "doclist/Browse.h"
#include "doclist/DocumentList.h"
#include "doclist/FolderScan.h"
#include "doclist/ListDrag.h"
#include "doclist/Samples.h"
#include "engine/InsertionRun.h"
#include "shell/form/StartUp.h"

namespace tessary {

struct Form1Commands::Impl {
    // A null lookup falls back to the real file system; the title set from the product name is
    // handed on to the run.
    explicit Impl(const Form1Ports& ports)
        : context{ports.list,
                  ports.form,
                  ports.messages,
                  ports.input,
                  ports.files,
                  ports.folders,
                  ports.desktop,
                  ports.pump,
                  ports.settings,
                  ports.lookup != nullptr ? *ports.lookup : SystemFolderLookup(),
                  SetApplicationTitle(kProductName),
                  ports.programFolder},
          engines(ports.engines),
          run({ports.form, ports.list, ports.messages, ports.input, ports.pump, ports.engines,
               context.title}),
          drag(context) {}

    // Stores a box's content at once; a failing store never leaves the handler.
    template <class Read>
    void Store(const char* handler, const std::string& key, Read read) {
        // The handler's name labels the boundary, and read takes the form's content at the moment
        // of the change.
        RunAtBoundary(context.messages, handler,
                      [&] { context.settings.SaveSetting(key, read(context.form)); });
    }

    ListContext context;
    automation::AutomationFactory& engines;
    InsertionRun run;
    ListDrag drag;
};

Form1Commands::Form1Commands(Form1Ports ports) : impl_(std::make_unique<Impl>(ports)) {}

Form1Commands::~Form1Commands() = default;

// Start-up needs both the list context and the engine factory, and its false answer is passed
// straight up.
bool Form1Commands::Form_Load() { return RunFormLoad(impl_->context, impl_->engines); }

// Unloading only asks the run to abort; the list and the settings are left untouched.
void Form1Commands::Form_Unload() { impl_->run.Abort(); }

void Form1Commands::PushButton1_Click() { tessary::PushButton1_Click(impl_->context); }
void Form1Commands::PushButton2_Click() { impl_->run.PushButton2_Click(); }
void Form1Commands::PushButton3_Click() { tessary::PushButton3_Click(impl_->context); }
void Form1Commands::PushButton4_Click() { tessary::PushButton4_Click(impl_->context); }
void Form1Commands::PushButton5_Click() { tessary::PushButton5_Click(impl_->context); }
void Form1Commands::PushButton6_Click() { tessary::PushButton6_Click(impl_->context); }
void Form1Commands::PushButton7_Click() { tessary::PushButton7_Click(impl_->context); }

// shift is ignored: only the key code reaches the list handler.
void Form1Commands::ListView1_KeyDown(int keyCode, int /*shift*/) {
    tessary::ListView1_KeyDown(impl_->context, keyCode);
}

void Form1Commands::ListView1_DblClick() { tessary::ListView1_DblClick(impl_->context); }

// No context is needed here: the answer depends only on whether the drag offers a file list.
bool Form1Commands::ListView1_OLEDragOver(bool offersFileList) {
    return tessary::ListView1_OLEDragOver(offersFileList);
}

void Form1Commands::ListView1_OLEDragDrop(const std::vector<std::string>& paths) {
    tessary::ListView1_OLEDragDrop(impl_->context, paths);
}

// All four mouse events reach the same ListDrag held in the Impl.
void Form1Commands::ListView1_MouseDown() { impl_->drag.MouseDown(); }
void Form1Commands::ListView1_ItemClick() { impl_->drag.ItemClick(); }
void Form1Commands::ListView1_MouseMove(int x, int y, int screenY) {
    impl_->drag.MouseMove(x, y, screenY);
}
void Form1Commands::ListView1_MouseUp() { impl_->drag.MouseUp(); }

void Form1Commands::DefaultPointer_MouseMove() {
    RunAtBoundary(impl_->context.messages, "Form_MouseMove",
                  [&] { impl_->drag.DefaultPointerRule(); });
}

void Form1Commands::Button_MouseMove() {
    RunAtBoundary(impl_->context.messages, "PushButton_MouseMove",
                  [&] { impl_->drag.HandPointerRule(); });
}

// Text1 is saved under the key "Filename", not under its own name.
void Form1Commands::Text1_Change() {
    impl_->Store("Text1_Change", "Filename", [](FormPort& form) { return form.Text1(); });
}

void Form1Commands::Text2_Change() {
    impl_->Store("Text2_Change", "Text2", [](FormPort& form) { return form.Text2(); });
}

// Change and Click store the same key, so both typing and picking from the list save the combo
// text.
void Form1Commands::Combo1_Change() {
    impl_->Store("Combo1_Change", "Option", [](FormPort& form) { return form.ComboText(); });
}

void Form1Commands::Combo1_Click() {
    impl_->Store("Combo1_Click", "Option", [](FormPort& form) { return form.ComboText(); });
}

bool Form1Commands::RunInProgress() const { return impl_->run.RunInProgress(); }

const std::string& Form1Commands::ApplicationTitle() const { return impl_->context.title; }

}  // namespace tessary
