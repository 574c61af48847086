/*
 * Maps each WindowEvent to its handler's name and builds the location texts that error reports
 * begin with. kHandlerNames pairs events with names. EventName turns these pairs once into an
 * array indexed by the enum's value, so each later lookup is a direct index.
 */
#include "form/EventNames.h"

#include <array>
#include <utility>

namespace tessary {
namespace {

// Holds one entry for each of the 32 WindowEvent members. The entries may come in any order, since
// EventName places each by its event's value.
constexpr std::array<std::pair<WindowEvent, const char*>, 32> kHandlerNames = {{
    {WindowEvent::Load, "Form_Load"},
    {WindowEvent::AddFiles, "PushButton1_Click"},
    {WindowEvent::StartInserting, "PushButton2_Click"},
    {WindowEvent::ClearList, "PushButton3_Click"},
    {WindowEvent::ScanFolder, "PushButton4_Click"},
    {WindowEvent::LoadSamples, "PushButton5_Click"},
    {WindowEvent::BrowseOutputFolder, "PushButton6_Click"},
    {WindowEvent::BrowseMaster, "PushButton7_Click"},
    {WindowEvent::ListKeyDown, "ListView1_KeyDown"},
    {WindowEvent::ListDoubleClick, "ListView1_DblClick"},
    {WindowEvent::DragOver, "ListView1_OLEDragOver"},
    {WindowEvent::Drop, "ListView1_OLEDragDrop"},
    {WindowEvent::ListMouseDown, "ListView1_MouseDown"},
    {WindowEvent::EntryClick, "ListView1_ItemClick"},
    {WindowEvent::ListMouseMove, "ListView1_MouseMove"},
    {WindowEvent::ListMouseUp, "ListView1_MouseUp"},
    {WindowEvent::PointerOverBackground, "Form_MouseMove"},
    {WindowEvent::PointerOverFrame1, "Frame1_MouseMove"},
    {WindowEvent::PointerOverFrame2, "Frame2_MouseMove"},
    {WindowEvent::PointerOverFrame3, "Frame3_MouseMove"},
    {WindowEvent::PointerOverMasterBox, "Text1_MouseMove"},
    {WindowEvent::PointerOverButton1, "PushButton1_MouseMove"},
    {WindowEvent::PointerOverButton2, "PushButton2_MouseMove"},
    {WindowEvent::PointerOverButton3, "PushButton3_MouseMove"},
    {WindowEvent::PointerOverButton4, "PushButton4_MouseMove"},
    {WindowEvent::PointerOverButton5, "PushButton5_MouseMove"},
    {WindowEvent::PointerOverButton6, "PushButton6_MouseMove"},
    {WindowEvent::PointerOverButton7, "PushButton7_MouseMove"},
    {WindowEvent::MasterChange, "Text1_Change"},
    {WindowEvent::OutputFolderChange, "Text2_Change"},
    {WindowEvent::ModeChange, "Combo1_Change"},
    {WindowEvent::ModeClick, "Combo1_Click"},
}};

}  // namespace

const std::string& EventName(WindowEvent event) {
    // As a function-local static, this is built once on the first call and is reused by every
    // later call.
    static const std::array<std::string, kHandlerNames.size()> names = [] {
        std::array<std::string, kHandlerNames.size()> byEvent;
        for (const auto& [each, name] : kHandlerNames) {
            // Each event's value picks the slot; for example, Drop is the enum's twelfth member,
            // value 11, so byEvent[11] gets "ListView1_OLEDragDrop". at() throws on a value
            // outside the array.
            byEvent.at(static_cast<size_t>(each)) = name;
        }
        return byEvent;
    }();
    return names.at(static_cast<size_t>(event));
}

std::string EventLocation(WindowEvent event) {
    // Joins the fixed program and form prefix with the handler's name and a trailing space.
    return "in Quillfold2021/08/31.Form1." + EventName(event) + " ";
}

// The text is built once and returned by reference, so callers share a single string.
const std::string& FolderWalkLocation() {
    static const std::string location = "in VarnelTitle2021/08/31.AddFolder.GetSubDirectories2016 ";
    return location;
}

}  // namespace tessary
