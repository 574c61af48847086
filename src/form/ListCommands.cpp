/*
 * Commands on the document list, each running its work through a Guard as numbered step lambdas.
 * AddFiles builds a dialog request, shows the open dialog and splits its answer. It then appends
 * either the single path or one folder-and-name join per chosen file. ClearList and RemoveSelected
 * leave the list alone while the form pointer shows the hourglass. ListContainsPath is an
 * exact-text scan that callers use to skip paths already listed.
 */
#include "form/ListCommands.h"

#include <vector>

#include "doclist/DialogAnswer.h"
#include "form/EventNames.h"
#include "shell/Guard.h"

namespace tessary {
namespace {

// Shown when the dialog's answer overflows its buffer; the text uses bare CRs as line breaks.
const char* const kTooManyFiles =
    "You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button.";

// Starts from a default request, then sets the multi-select flags, the title, a filter that pairs
// each description with its pattern as the port expects, and a 30000-character buffer.
FileDialogRequest AddFilesRequest(Guard& guard) {
    FileDialogRequest request;
    guard.Step(104, [&] { request = FileDialogRequest{}; });
    guard.Step(106, [&] { request.flags = kAddFilesDialogFlags; });
    guard.Step(108, [&] { request.title = "Add File(s) - Hold Ctrl to select multiple files"; });
    guard.Step(110, [&] {
        request.filter = "Word Documents (*.do*)|*.do*|All Files (*.*)|*.*";
        request.bufferSize = 30000;
    });
    return request;
}

// Called only with at least two parts, so parts.size() - 1 cannot wrap. parts[0] is the folder and
// each later part a name: {folder, a.doc, b.doc} appends folder+separator+a.doc, then
// folder+separator+b.doc. The loop stops early once the guard has ended.
void AppendJoined(FormContext& context, Guard& guard, const std::vector<std::string>& parts) {
    size_t first = 1;
    size_t last = parts.size() - 1;
    guard.Step(126, [] {});
    guard.Step(128, [] {});
    for (size_t i = first; i <= last && !guard.Ended(); ++i) {
        std::string path;
        guard.Step(136, [&] { path = parts[0] + kPathSeparator + parts[i]; });
        guard.Step(138, [&] { path = CollapseBackslashes(path); });
        guard.Step(140, [&] { context.list.Append(path); });
    }
}

}  // namespace

// Positions run from 1 to Count, as in ListPort; an empty list gives false at once.
bool ListContainsPath(const ListPort& list, const std::string& path) {
    int count = list.Count();
    for (int position = 1; position <= count; ++position) {
        if (list.EntryAt(position) == path) return true;
    }
    return false;
}

void AddFiles(FormContext& context) {
    Guard guard(context.messages, EventLocation(WindowEvent::AddFiles));
    // Registered before the dialog step, so a kFailureBufferTooSmall raised by ShowOpen leads to
    // the plain advice text.
    guard.OnFailureNumber(kFailureBufferTooSmall, [&] { ShowPlain(context, kTooManyFiles); });
    FileDialogRequest request = AddFilesRequest(guard);
    std::string raw;
    guard.Step(112, [&] { raw = context.files.ShowOpen(request); });
    // An empty answer means the user cancelled, so nothing is appended.
    if (guard.Ended() || guard.Test(114, [&] { return raw.empty(); })) return;
    std::vector<std::string> parts;
    guard.Step(116, [&] { parts = SplitDialogAnswer(raw); });
    if (parts.empty()) return;
    // A single part is already a full path and is appended as it is, with no folder join.
    if (guard.Test(118, [&] { return parts.size() == 1; })) {
        guard.Step(120, [&] { context.list.Append(parts[0]); });
        guard.Step(122, [] {});
        return;
    }
    if (guard.Test(124, [&] { return parts.size() > 1; })) AppendJoined(context, guard, parts);
}

void ClearList(FormContext& context) {
    Guard guard(context.messages, EventLocation(WindowEvent::ClearList));
    guard.Step(100, [&] {
        if (context.form.Pointer() != kPointerHourglass) context.list.Clear();
    });
}

void RemoveOnKey(FormContext& context, int keyCode) {
    if (keyCode == kDeleteKey) RemoveSelected(context);
}

void RemoveSelected(FormContext& context) {
    if (context.form.Pointer() == kPointerHourglass || context.list.Count() < 1) return;
    int selected = context.list.SelectedPosition();
    if (selected > 0) context.list.RemoveAt(selected);
}

}  // namespace tessary
