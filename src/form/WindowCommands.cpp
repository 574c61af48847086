/*
 * Adapts a front end's window events to the commands. Each public method wraps its command in
 * Impl::At, which hands it to RunAtBoundary together with the event it came from. Impl holds the
 * one FormContext that the commands read and write, plus the insertion run and the list drag built
 * on that context. Results the front end needs back, Load's go-on flag and DragOver's acceptance,
 * are written from inside the lambda into locals that start as false.
 */
#include "form/WindowCommands.h"

#include <stdexcept>

#include "form/Browse.h"
#include "form/Drop.h"
#include "form/ErrorBoundary.h"
#include "form/FolderScan.h"
#include "form/InsertionRun.h"
#include "form/ListCommands.h"
#include "form/ListDrag.h"
#include "form/PointerRules.h"
#include "form/Samples.h"
#include "form/StartUp.h"
#include "form/StoredInputs.h"

namespace tessary {
namespace {

// Maps a control number counting from 1 onto consecutive event values. Frame 2 gives
// PointerOverFrame1 + 1; a number outside 1..count throws std::out_of_range.
WindowEvent Numbered(WindowEvent first, int number, int count) {
    if (number < 1 || number > count) throw std::out_of_range("no such control");
    return static_cast<WindowEvent>(static_cast<int>(first) + number - 1);
}

}  // namespace

struct WindowCommands::Impl {
    // The context gets its title at construction; LoadLook sets the same value again during Load.
    Impl(WindowPorts ports, automation::AutomationFactory& engines, std::string programFolder,
         FolderLookup& lookup)
        : context{ports, lookup, SetApplicationTitle(kProductName), std::move(programFolder)},
          engines(engines),
          run(context, engines),
          drag(context) {}

    // Runs a command at the error boundary, under the name of the event that called it.
    template <class Command>
    void At(WindowEvent event, Command&& command) {
        RunAtBoundary(context.messages, event, std::forward<Command>(command));
    }

    // Declared before run and drag, which are built from it. Members are constructed in
    // declaration order, so moving it below them would hand them an unconstructed context.
    FormContext context;
    automation::AutomationFactory& engines;
    InsertionRun run;
    ListDrag drag;
};

WindowCommands::WindowCommands(WindowPorts ports, automation::AutomationFactory& engines,
                               std::string programFolder, FolderLookup& lookup)
    : impl_(std::make_unique<Impl>(ports, engines, std::move(programFolder), lookup)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
WindowCommands::~WindowCommands() = default;

bool WindowCommands::Load() {
    // Stays false unless StartUp returns true, so a failure stopped at the boundary also tells the
    // front end to end.
    bool keepGoing = false;
    impl_->At(WindowEvent::Load, [&] { keepGoing = StartUp(impl_->context, impl_->engines); });
    return keepGoing;
}

// Calls the run's Abort directly rather than through At.
void WindowCommands::Close() { impl_->run.Abort(); }

void WindowCommands::AddFiles() {
    impl_->At(WindowEvent::AddFiles, [&] { tessary::AddFiles(impl_->context); });
}

void WindowCommands::StartInserting() {
    impl_->At(WindowEvent::StartInserting, [&] { impl_->run.Start(); });
}

void WindowCommands::ClearList() {
    impl_->At(WindowEvent::ClearList, [&] { tessary::ClearList(impl_->context); });
}

void WindowCommands::ScanFolder() {
    impl_->At(WindowEvent::ScanFolder, [&] { tessary::ScanFolder(impl_->context); });
}

void WindowCommands::LoadSamples() {
    impl_->At(WindowEvent::LoadSamples, [&] { tessary::LoadSamples(impl_->context); });
}

void WindowCommands::BrowseOutputFolder() {
    impl_->At(WindowEvent::BrowseOutputFolder,
              [&] { tessary::BrowseOutputFolder(impl_->context); });
}

void WindowCommands::BrowseMaster() {
    impl_->At(WindowEvent::BrowseMaster, [&] { tessary::BrowseMaster(impl_->context); });
}

void WindowCommands::ListKeyDown(int keyCode, int /*shift*/) {
    // The shift state is ignored; only the key code decides.
    impl_->At(WindowEvent::ListKeyDown, [&] { RemoveOnKey(impl_->context, keyCode); });
}

void WindowCommands::ListDoubleClick() {
    impl_->At(WindowEvent::ListDoubleClick, [&] { RemoveSelected(impl_->context); });
}

bool WindowCommands::DragOver(bool offersFileList) {
    bool accepted = false;
    // A failing check leaves accepted false, so the drop is refused.
    impl_->At(WindowEvent::DragOver, [&] { accepted = AcceptsDrag(offersFileList); });
    return accepted;
}

void WindowCommands::Drop(const std::vector<std::string>& paths) {
    impl_->At(WindowEvent::Drop, [&] { DropPaths(impl_->context, paths); });
}

void WindowCommands::ListMouseDown() {
    impl_->At(WindowEvent::ListMouseDown, [&] { impl_->drag.MouseDown(); });
}

void WindowCommands::EntryClick() {
    impl_->At(WindowEvent::EntryClick, [&] { impl_->drag.EntryClick(); });
}

void WindowCommands::ListMouseMove(int x, int y, int screenY) {
    impl_->At(WindowEvent::ListMouseMove, [&] { impl_->drag.MouseMove(x, y, screenY); });
}

void WindowCommands::ListMouseUp() {
    impl_->At(WindowEvent::ListMouseUp, [&] { impl_->drag.MouseUp(); });
}

void WindowCommands::PointerOverBackground() {
    impl_->At(WindowEvent::PointerOverBackground, [&] { DefaultPointerRule(impl_->context.form); });
}

void WindowCommands::PointerOverFrame(int frame) {
    // Frames 1 to 3 map onto three consecutive frame events, and all of them use the default rule.
    impl_->At(Numbered(WindowEvent::PointerOverFrame1, frame, 3),
              [&] { DefaultPointerRule(impl_->context.form); });
}

void WindowCommands::PointerOverMasterBox() {
    impl_->At(WindowEvent::PointerOverMasterBox, [&] { DefaultPointerRule(impl_->context.form); });
}

void WindowCommands::PointerOverButton(int button) {
    // Buttons 1 to 7 map the same way, all using the hand rule.
    impl_->At(Numbered(WindowEvent::PointerOverButton1, button, 7),
              [&] { HandPointerRule(impl_->context.form); });
}

void WindowCommands::MasterChanged() {
    impl_->At(WindowEvent::MasterChange, [&] { StoreMaster(impl_->context); });
}

void WindowCommands::OutputFolderChanged() {
    impl_->At(WindowEvent::OutputFolderChange, [&] { StoreOutputFolder(impl_->context); });
}

void WindowCommands::ModeChanged() {
    impl_->At(WindowEvent::ModeChange, [&] { StoreMode(impl_->context); });
}

// A click on the mode box stores the mode just as a change does, but it is reported under
// ModeClick.
void WindowCommands::ModeClicked() {
    impl_->At(WindowEvent::ModeClick, [&] { StoreMode(impl_->context); });
}

bool WindowCommands::RunInProgress() const { return impl_->run.RunInProgress(); }

// The reference points into the context's title, so it stays valid as long as this object.
const std::string& WindowCommands::ApplicationTitle() const { return impl_->context.title; }

}  // namespace tessary
