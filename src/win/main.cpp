// tessary.exe: the native Win32 window over the window commands, with the registry as its
// settings store and the samples folders beside the program.
#include <ole2.h>
#include <windows.h>

#include <commctrl.h>

#include "engine/AutomationFactory.h"
#include "engine/convert/ConvertingEngine.h"
#include "engine/docx/DocxEngine.h"
#include "shell/win/RegistrySettingsStore.h"
#include "shell/win/Utf16.h"
#include "win/MainWindow.h"

namespace {

// The program's own folder, without a closing separator.
std::string ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return tessary::win::Utf8(folder.substr(0, folder.find_last_of(L'\\')));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    SetProcessDPIAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    OleInitialize(nullptr);

    tessary::RegistrySettingsStore settings;
    const auto engines = tessary::automation::MakeDefaultFactory(
        tessary::convert::MakeConvertingEngine(tessary::docx::CreateDocxApplication));
    tessary::win::MainWindow window(instance, settings, *engines, ProgramFolder());
    if (!window.Load()) return 0;
    window.Show(showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window.handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    OleUninitialize();
    return 0;
}
