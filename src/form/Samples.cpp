/*
 * Handles the shipped sample documents. A record of the Samples folder is saved under the
 * "Snapshot" setting. Loading reads it back, appends each recorded path that still exists and is
 * not listed yet, then asks whether to open the Samples folder. Both directions get the event
 * pump, so the window can process its events while they work.
 */
#include "form/Samples.h"

#include "doclist/SampleRecord.h"
#include "form/EventNames.h"
#include "form/ListCommands.h"
#include "shell/Guard.h"

namespace tessary {
namespace {

const char* const kOpenSamplesQuestion =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";

// The callable holds context by reference, so it must not outlive it.
Yield PumpOf(FormContext& context) {
    return [&context] { context.pump.Yield(); };
}

}  // namespace

void RecordSampleSnapshot(FormContext& context) {
    context.settings.SaveSetting("Snapshot",
                                 MakeSampleRecord(context.programFolder, PumpOf(context)));
}

void LoadSampleDocuments(FormContext& context) {
    // "False" is the default when nothing is stored.
    std::string stored = context.settings.GetSetting("Snapshot", "False");
    for (const std::string& part : RecordedSamplePaths(stored, PumpOf(context))) {
        if (FileExists(part) && !ListContainsPath(context.list, part)) context.list.Append(part);
    }
    // The question is asked even when nothing new was appended.
    MessageAnswer answer = context.messages.ShowMessage(kOpenSamplesQuestion, context.title,
                                                        MessageButtons::YesNo, MessageIcon::None);
    if (answer == MessageAnswer::Yes) {
        context.desktop.OpenFolder(SamplesFolder(context.programFolder) + kPathSeparator);
    }
}

void LoadSamples(FormContext& context) {
    Guard guard(context.messages, EventLocation(WindowEvent::LoadSamples));
    guard.Step(100, [&] { LoadSampleDocuments(context); });
    // Setting the master box raises its change notification, as FormPort states, just as an edit
    // would.
    guard.Step(110, [&] { context.form.SetText1(SampleMaster(context.programFolder)); });
}

}  // namespace tessary
