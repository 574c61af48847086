#pragma once

// The window's events by what they do, and the names users see for them: an error report
// names the event's handler in its location text. Those names are written only in
// EventNames.cpp.

#include <string>

namespace tessary {

enum class WindowEvent {
    Load,
    AddFiles,
    StartInserting,
    ClearList,
    ScanFolder,
    LoadSamples,
    BrowseOutputFolder,
    BrowseMaster,
    ListKeyDown,
    ListDoubleClick,
    DragOver,
    Drop,
    ListMouseDown,
    EntryClick,
    ListMouseMove,
    ListMouseUp,
    PointerOverBackground,
    PointerOverFrame1,
    PointerOverFrame2,
    PointerOverFrame3,
    PointerOverMasterBox,
    PointerOverButton1,
    PointerOverButton2,
    PointerOverButton3,
    PointerOverButton4,
    PointerOverButton5,
    PointerOverButton6,
    PointerOverButton7,
    MasterChange,
    OutputFolderChange,
    ModeChange,
    ModeClick,
};

// The name of the event's handler, as the window's designer named it.
const std::string& EventName(WindowEvent event);
// The report's location text of the event's handler: its program, form and handler name.
std::string EventLocation(WindowEvent event);
// The location text of the folder walk's own report.
const std::string& FolderWalkLocation();

}  // namespace tessary
