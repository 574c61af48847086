// The in-process server: its class factory, its registration under the ProgID
// Word.Application (HKLM, which Wine's COM reads), and an export that registers an
// application object as the running instance.

#include <ole2.h>

#include <string>

#include "RecordingObject.h"
#include "ServerScript.h"

namespace {

// {6B1C2E55-3D7A-4F0E-9A41-7E5B2C9D0F13}, this server's own class.
const CLSID kServerClsid = {
    0x6b1c2e55, 0x3d7a, 0x4f0e, {0x9a, 0x41, 0x7e, 0x5b, 0x2c, 0x9d, 0x0f, 0x13}};
// Must be the text form of kServerClsid: registration writes this text while DllGetClassObject
// compares the binary CLSID, so the two have to stay equal.
const wchar_t kClsidText[] = L"{6B1C2E55-3D7A-4F0E-9A41-7E5B2C9D0F13}";
const wchar_t kProgId[] = L"Word.Application";

// Set by DllMain on process attach, so ModulePath registers this DLL's own file rather than the
// executable that loaded it.
HMODULE module = nullptr;

using tessary::comserver::RecordingObject;

// One static instance lives as long as the module, so reference counts are fixed numbers and the
// factory is never deleted.
class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // one static instance
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // ShouldFail runs before LogLine because it counts the create lines already logged: with
    // TESSARY_COM_FAIL "Word.Application#2" and one create line in the log, 1 + 1 == 2 fails this
    // call, and no line is written for it.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        if (tessary::comserver::ShouldFail("Word.Application")) return E_FAIL;
        tessary::comserver::LogLine("create Word.Application()");
        return CreateApplication(iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

    // The constructor's count of 1 is given up by Release after QueryInterface has handed out its
    // own reference, leaving the caller with the only one on success.
    static HRESULT CreateApplication(REFIID iid, void** object) {
        auto* application = new RecordingObject("", true);
        const HRESULT hr = application->QueryInterface(iid, object);
        application->Release();
        return hr;
    }
};

ClassFactory factory;

// RegCreateKeyExW also creates any missing parent keys; a null name writes the key's default
// value.
bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The size counts the terminating null: "Apartment" has 9 characters, so 10 × 2 = 20 bytes.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LONG status = RegSetValueExW(handle, name, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

std::wstring ModulePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return std::wstring(path, length);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) module = instance;
    return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (clsid != kServerClsid) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

// Always S_FALSE, so the DLL stays loaded while the static factory and any objects it made may
// still be in use.
HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }

// Maps the CLSID to this DLL in the apartment model and links the ProgID to the CLSID in both
// directions; the && chain stops at the first failed write and returns E_FAIL, keeping keys
// already written.
HRESULT WINAPI DllRegisterServer() {
    const std::wstring classes = L"Software\\Classes\\";
    const std::wstring clsidKey = classes + L"CLSID\\" + kClsidText;
    const bool done = SetValue(clsidKey, nullptr, L"Recording Word") &&
                      SetValue(clsidKey + L"\\InprocServer32", nullptr, ModulePath()) &&
                      SetValue(clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
                      SetValue(clsidKey + L"\\ProgID", nullptr, kProgId) &&
                      SetValue(classes + kProgId + L"\\CLSID", nullptr, kClsidText);
    return done ? S_OK : E_FAIL;
}

// Both results are ignored, so this reports S_OK even when the keys were never there.
HRESULT WINAPI DllUnregisterServer() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                   (std::wstring(L"Software\\Classes\\CLSID\\") + kClsidText).c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(L"Software\\Classes\\") + kProgId).c_str());
    return S_OK;
}

// Registers a new application object as the running instance of its class; its default
// property answers TESSARY_COM_NAME. Undo with RevokeActiveObject(*cookie).
HRESULT WINAPI TessaryRegisterRunning(DWORD* cookie) {
    IUnknown* application = nullptr;
    HRESULT hr =
        ClassFactory::CreateApplication(IID_IUnknown, reinterpret_cast<void**>(&application));
    if (FAILED(hr)) return hr;
    // ACTIVEOBJECT_STRONG makes the running object table hold its own reference, so the Release
    // below leaves the object alive until the cookie is revoked.
    hr = RegisterActiveObject(application, kServerClsid, ACTIVEOBJECT_STRONG, cookie);
    application->Release();
    return hr;
}

}  // extern "C"
