#pragma once

// Files dragged from the shell onto the document list: an OLE drop target that accepts a
// list of files (CF_HDROP) and hands the paths to the window's drop command; anything else
// gets the no-drop pointer.

#include <ole2.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "form/WindowCommands.h"

namespace tessary::win {

// True when data offers a file list.
bool OffersFileList(IDataObject* data);
// The file list's paths in the drag source's order, or nothing without a file list.
std::optional<std::vector<std::string>> DroppedFiles(IDataObject* data);
// The effect taken out of the ones the source allows: the files stay where they are, so a
// copy (or else a link), never a move, which would make the source delete them.
DWORD TakenEffect(DWORD allowed);

// Lives as long as the window that registered it; OLE's references end at RevokeDragDrop.
class ListDropTarget final : public IDropTarget {
public:
    explicit ListDropTarget(WindowCommands& commands) : commands_(commands) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                   DWORD* effect) override;

private:
    void Answer(DWORD* effect);

    WindowCommands& commands_;
    ULONG references_ = 1;
    bool offersFiles_ = false;
};

}  // namespace tessary::win
