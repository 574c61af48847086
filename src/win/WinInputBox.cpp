// The input box: a prompt, a text box with the preset text, OK and Cancel, as a dialog built
// in memory so that no resource file is needed.
#include <windows.h>

#include <optional>
#include <vector>

#include "shell/win/Utf16.h"
#include "win/MainWindow.h"
#include "win/WinPorts.h"

namespace tessary::win {
namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kTextId = 101;
// These are the predefined class atoms for button, edit and static, written after a 0xFFFF marker
// in an item template.
constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082;

// A dialog template: DWORD-aligned items, each with its class atom and caption.
class Template {
public:
    // The header order is the DLGTEMPLATE, the menu, the class and the title. Because DS_SETFONT
    // is set, the point size (9) and the typeface follow.
    Template(const std::wstring& title, short width, short height) {
        DLGTEMPLATE head{};
        head.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        head.cx = width;
        head.cy = height;
        Append(&head, sizeof head);
        Word(0);  // no menu
        Word(0);  // the dialog class
        Text(title);
        Word(9);
        Text(L"Arial");
    }
    void Item(WORD id, WORD atom, const std::wstring& caption, DWORD style, short x, short y,
              short cx, short cy) {
        while (bytes_.size() % 4) bytes_.push_back(0);
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        Append(&item, sizeof item);
        // 0xFFFF means the next word is a class atom, not a class name string.
        Word(0xFFFF);
        Word(atom);
        Text(caption);
        Word(0);  // no creation data
        // The item count in the header is raised through bytes_.data(). The pointer is taken
        // afresh each time because insert may move the buffer.
        ++reinterpret_cast<DLGTEMPLATE*>(bytes_.data())->cdit;
    }
    const DLGTEMPLATE* get() {
        while (bytes_.size() % 4) bytes_.push_back(0);
        return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data());
    }

private:
    void Append(const void* data, std::size_t size) {
        auto bytes = static_cast<const unsigned char*>(data);
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    }
    void Word(WORD value) { Append(&value, sizeof value); }
    void Text(const std::wstring& text) {
        // The text is copied together with its NUL terminator.
        Append(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    std::vector<unsigned char> bytes_;
};

struct Exchange {
    std::wstring preset;
    std::optional<std::wstring> answer;
};

INT_PTR CALLBACK InputProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    // Before WM_INITDIALOG, DWLP_USER is still 0 and exchange is null. Only WM_COMMAND, which
    // comes later, uses it.
    auto* exchange = reinterpret_cast<Exchange*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            // l is the Exchange pointer passed to DialogBoxIndirectParamW.
            SetWindowLongPtrW(dialog, DWLP_USER, l);
            SetDlgItemTextW(dialog, kTextId, reinterpret_cast<Exchange*>(l)->preset.c_str());
            // The whole preset is selected, so typing replaces it.
            SendDlgItemMessageW(dialog, kTextId, EM_SETSEL, 0, -1);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(w) == IDOK) {
                const int length = GetWindowTextLengthW(GetDlgItem(dialog, kTextId));
                // One extra slot leaves room for the NUL that GetDlgItemTextW writes; resize then
                // drops it.
                std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
                GetDlgItemTextW(dialog, kTextId, text.data(), length + 1);
                text.resize(static_cast<std::size_t>(length));
                // answer is set only on OK. Cancel, including closing the dialog, leaves it
                // nullopt.
                exchange->answer = text;
            }
            if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) EndDialog(dialog, LOWORD(w));
            return TRUE;
    }
    return FALSE;
}

}  // namespace

std::optional<std::string> WinDialogs::AskInput(const std::string& prompt, const std::string& title,
                                                const std::string& preset) {
    // Sizes and positions in the template are in dialog units.
    Template dialog(Utf16(title), 240, 90);
    dialog.Item(kPromptId, kStaticClass, Utf16(prompt), SS_LEFT, 7, 7, 170, 50);
    dialog.Item(IDOK, kButtonClass, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 185, 7, 48, 14);
    dialog.Item(IDCANCEL, kButtonClass, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 185, 25, 48, 14);
    dialog.Item(kTextId, kEditClass, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 68, 226, 14);
    Exchange exchange{Utf16(preset), std::nullopt};
    // The call is modal and returns after EndDialog, so exchange on this stack frame outlives the
    // dialog.
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), window_.handle(),
                            &InputProcedure, reinterpret_cast<LPARAM>(&exchange));
    // Cancel gives nullopt, while OK on an empty box gives an empty string.
    if (!exchange.answer) return std::nullopt;
    return Utf8(*exchange.answer);
}

}  // namespace tessary::win
