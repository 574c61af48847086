/*
 * OLE calls DragEnter once, then DragOver as the pointer moves, then DragLeave or Drop. DragEnter
 * records in offersFiles_ whether the data carries a file list, and every answer passes that flag
 * to the window's drag-over command. Drop reads the paths afresh, so offersFiles_ only steers the
 * pointer and is cleared at leave and drop.
 */
#include "win/ListDropTarget.h"

#include <shellapi.h>

#include "shell/win/Utf16.h"

namespace tessary::win {
namespace {

// The check and the read ask for the same format: the whole content, in global memory, any index
// (-1).
FORMATETC FileListFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace

bool OffersFileList(IDataObject* data) {
    FORMATETC format = FileListFormat();
    return data && data->QueryGetData(&format) == S_OK;
}

std::optional<std::vector<std::string>> DroppedFiles(IDataObject* data) {
    FORMATETC format = FileListFormat();
    STGMEDIUM medium{};
    if (!data || data->GetData(&format, &medium) != S_OK) return std::nullopt;
    std::vector<std::string> paths;
    if (auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        // The index 0xFFFFFFFF makes DragQueryFileW return the number of files instead of copying
        // a name.
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // With no buffer the call gives the name's length without its NUL, hence +1. The
            // second call returns the characters copied, and resize drops the NUL: a 12-character
            // path gets 13 slots, then is cut back to 12.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            paths.push_back(Utf8(path));
        }
        GlobalUnlock(medium.hGlobal);
    }
    // A failed lock still releases the medium and gives an empty list, not nullopt.
    ReleaseStgMedium(&medium);
    return paths;
}

DWORD TakenEffect(DWORD allowed) {
    // Copy wins over link; a source that allows only a move gets DROPEFFECT_NONE.
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    return allowed & DROPEFFECT_LINK ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

HRESULT ListDropTarget::QueryInterface(REFIID iid, void** object) {
    if (iid != IID_IUnknown && iid != IID_IDropTarget) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
}

// The window's drag-over command decides at every step, as the pointer moves.
void ListDropTarget::Answer(DWORD* effect) {
    *effect = commands_.DragOver(offersFiles_) ? TakenEffect(*effect) : DROPEFFECT_NONE;
}

HRESULT ListDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    offersFiles_ = OffersFileList(data);
    Answer(effect);
    return S_OK;
}

HRESULT ListDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    Answer(effect);
    return S_OK;
}

HRESULT ListDropTarget::DragLeave() {
    offersFiles_ = false;
    return S_OK;
}

HRESULT ListDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    offersFiles_ = false;
    const std::optional<std::vector<std::string>> paths = DroppedFiles(data);
    *effect = paths ? TakenEffect(*effect) : DROPEFFECT_NONE;
    // The commands hear of the drop only when an effect was taken, so a move-only source drops
    // nothing.
    if (*effect != DROPEFFECT_NONE) commands_.Drop(*paths);
    return S_OK;
}

}  // namespace tessary::win
