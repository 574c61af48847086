/*
 * Drives late-bound automation objects through IDispatch. Each call resolves its member and
 * named-argument names with GetIDsOfNames, packs the CallArg values into VARIANTs in reverse
 * order, invokes, then copies by-reference texts back into the caller's arguments. A failed
 * HRESULT becomes a Failure that carries the callee's description when it gives one, otherwise the
 * code in hex and the member name. Each DispatchRef shares a Handle that owns one interface
 * reference and one COM initialization of the thread, so the last copy to go releases the object
 * and balances CoInitializeEx. Object results are adopted into a new Handle.
 */
#include "engine/com/DispatchRef.h"

#include <ole2.h>

#include <cstdio>
#include <utility>

#include "engine/com/ComText.h"
#include "shell/Failure.h"

namespace tessary::automation::com {
namespace {

// Visual Basic's number for an object that cannot be created.
constexpr int kCannotCreateObject = 429;

// Formats the HRESULT as eight hex digits: a code of 0x1 gives "Automation error 0x00000001".
std::string SystemText(HRESULT hr) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%08lX", static_cast<unsigned long>(hr));
    return std::string("Automation error ") + buffer;
}

// With DISP_E_EXCEPTION the callee may defer filling info, and pfnDeferredFillIn completes it
// before the description is read. The three strings the callee allocated are freed here
// (SysFreeString accepts null), so no caller frees them. An empty description falls back to the
// hex code and the member, as in "Automation error 0x00000001 (GoTo)".
[[noreturn]] void RaiseComFailure(HRESULT hr, EXCEPINFO& info, const std::string& member) {
    if (hr == DISP_E_EXCEPTION && info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    std::string description = info.bstrDescription ? FromBstr(info.bstrDescription) : "";
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    if (description.empty()) description = SystemText(hr) + " (" + member + ")";
    throw Failure(description, kFailureAutomation);
}

// Used for failures without callee detail (name lookup, conversion, activation); the empty
// EXCEPINFO leads straight to the hex fallback.
[[noreturn]] void RaiseComFailure(HRESULT hr, const std::string& member) {
    EXCEPINFO info{};
    RaiseComFailure(hr, info, member);
}

// The arguments of one call as the callee receives them: in reverse order, so that the
// named ones, which follow the positional ones, come first.
class Arguments {
public:
    // refs_ and variants_ are sized before any Fill, so the address of each refs_ entry that a
    // by-reference variant points at never moves. Argument i goes to variants_[Slot(i)]: with
    // three arguments the first lands in slot 2 and the last in slot 0, while refs_ stays in the
    // caller's order.
    explicit Arguments(std::vector<CallArg>& args, IDispatch* object = nullptr)
        : args_(args), refs_(args.size(), nullptr), object_(object) {
        variants_.resize(args.size());
        for (size_t i = 0; i < args.size(); ++i)
            Fill(variants_[Slot(i)], args[i], refs_[i], object_);
    }
    // A by-reference variant only points at refs_[i], so the BSTR itself is freed; the others are
    // cleared, which frees their BSTR or releases the reference Fill added.
    ~Arguments() {
        for (size_t i = 0; i < args_.size(); ++i) {
            if (args_[i].byRef)
                SysFreeString(refs_[i]);
            else
                VariantClear(&variants_[Slot(i)]);
        }
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // Null when there are no arguments, matching a zero count in DISPPARAMS.
    VARIANT* data() { return variants_.empty() ? nullptr : variants_.data(); }
    UINT size() const { return static_cast<UINT>(variants_.size()); }
    // Reads each by-reference BSTR, which the callee may have replaced during Invoke, back into
    // the caller's CallArg; refs_ still owns that BSTR and the destructor frees it.
    void CopyBack() {
        for (size_t i = 0; i < args_.size(); ++i) {
            if (args_[i].byRef) args_[i].value = FromBstr(refs_[i]);
        }
    }

private:
    size_t Slot(size_t i) const { return args_.size() - 1 - i; }

    // Numbers are parsed from the text value with stoi or stol, which throw on text that is not a
    // number. Bool is true only for the exact text "true". Every Object argument receives the same
    // object, with its value text unused; a null object gives VT_DISPATCH holding null.
    static void Fill(VARIANT& variant, const CallArg& arg, BSTR& ref, IDispatch* object) {
        VariantInit(&variant);
        switch (arg.type) {
            case ArgType::I2:
                variant.vt = VT_I2;
                variant.iVal = static_cast<SHORT>(std::stoi(arg.value));
                break;
            case ArgType::I4:
                variant.vt = VT_I4;
                variant.lVal = std::stol(arg.value);
                break;
            case ArgType::Bool:
                variant.vt = VT_BOOL;
                variant.boolVal = arg.value == "true" ? VARIANT_TRUE : VARIANT_FALSE;
                break;
            case ArgType::BStr:
                FillText(variant, arg, ref);
                break;
            case ArgType::Object:
                variant.vt = VT_DISPATCH;
                variant.pdispVal = object;
                if (object) object->AddRef();  // VariantClear releases it
                break;
        }
    }
    // By reference, ref owns the BSTR and the variant points at it so the callee can replace it;
    // otherwise the variant owns its BSTR and VariantClear frees it.
    static void FillText(VARIANT& variant, const CallArg& arg, BSTR& ref) {
        if (arg.byRef) {
            ref = ToBstr(arg.value);
            variant.vt = VT_BYREF | VT_BSTR;
            variant.pbstrVal = &ref;
        } else {
            variant.vt = VT_BSTR;
            variant.bstrVal = ToBstr(arg.value);
        }
    }

    // Refers to the caller's vector, which must outlive this object; CopyBack writes into it.
    std::vector<CallArg>& args_;
    std::vector<VARIANT> variants_;
    std::vector<BSTR> refs_;
    // Not owned here; Fill adds a reference for each Object argument it fills.
    IDispatch* object_;
};

// The member's id followed by the ids of the named arguments, in the caller's order.
std::vector<DISPID> LookUpNames(IDispatch* object, const std::string& member,
                                const std::vector<CallArg>& args) {
    // The member name comes first, then each named argument in the caller's order; an argument
    // with an empty name adds no entry. For GoTo with What, Which and name, ids gets four entries:
    // the member's id, then those three.
    std::vector<std::wstring> names{Wide(member)};
    for (const CallArg& arg : args) {
        if (!arg.name.empty()) names.push_back(Wide(arg.name));
    }
    std::vector<LPOLESTR> pointers;
    for (std::wstring& name : names) pointers.push_back(name.data());
    std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
    HRESULT hr = object->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(ids.size()),
                                       LOCALE_USER_DEFAULT, ids.data());
    if (FAILED(hr)) RaiseComFailure(hr, member);
    return ids;
}

// A failure keeps info so that RaiseComFailure can report the callee's own description.
void InvokeId(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result,
              const std::string& member) {
    EXCEPINFO info{};
    UINT badArgument = 0;
    HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &info,
                                &badArgument);
    if (FAILED(hr)) RaiseComFailure(hr, info, member);
}

void Invoke(IDispatch* object, const std::string& member, WORD flags, std::vector<CallArg>& args,
            VARIANT* result, IDispatch* argument = nullptr) {
    std::vector<DISPID> ids = LookUpNames(object, member, args);
    // Drops ids[0], the member, and reverses the rest so that the named ids line up with the
    // reversed variants: for What, Which, name this gives name, Which, What, matching slots 0 to
    // 2.
    std::vector<DISPID> named(ids.rbegin(), ids.rend() - 1);  // the callee's order
    // A property put must name its one argument DISPID_PROPERTYPUT, so whatever names were looked
    // up are replaced.
    if (flags == DISPATCH_PROPERTYPUT) named = {DISPID_PROPERTYPUT};
    Arguments arguments(args, argument);
    DISPPARAMS params{arguments.data(), named.empty() ? nullptr : named.data(), arguments.size(),
                      static_cast<UINT>(named.size())};
    // CopyBack runs only after a successful Invoke; a failure throws past it, and the Arguments
    // destructor still frees the texts.
    InvokeId(object, ids[0], flags, params, result, member);
    arguments.CopyBack();
}

// Converts in place. On failure the value is cleared before the throw, so whatever it held is
// freed; on success the caller still owns the converted value.
void Convert(VARIANT& value, VARTYPE type, const std::string& member) {
    HRESULT hr = VariantChangeType(&value, &value, 0, type);
    if (FAILED(hr)) {
        VariantClear(&value);
        RaiseComFailure(hr, member);
    }
}

}  // namespace

// CoInitializeEx runs for every Handle, and CoUninitialize runs only if it succeeded (S_FALSE
// counts as success), so nested initializations stay balanced. The object is released before
// CoUninitialize while COM is still up.
struct DispatchRef::Handle {
    Handle() : initialized(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~Handle() {
        if (object) object->Release();
        if (SUCCEEDED(initialized)) CoUninitialize();
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HRESULT initialized;
    IDispatch* object = nullptr;
};

namespace {

// A handle that takes over the object reference that a call returned.
std::shared_ptr<DispatchRef::Handle> AdoptObject(VARIANT& result, const std::string& member) {
    // After Convert the handle takes over the result's reference without an AddRef. A null object
    // throws, and the handle then has nothing to release.
    Convert(result, VT_DISPATCH, member);
    auto handle = std::make_shared<DispatchRef::Handle>();
    handle->object = result.pdispVal;
    if (!handle->object) throw Failure(member + " returned no object", kFailureAutomation);
    return handle;
}

}  // namespace

DispatchRef::DispatchRef() = default;
DispatchRef::~DispatchRef() = default;
DispatchRef::DispatchRef(const DispatchRef&) = default;
DispatchRef& DispatchRef::operator=(const DispatchRef&) = default;
DispatchRef::DispatchRef(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}

// The Handle initializes COM before CLSIDFromProgID needs it. CLSCTX_SERVER accepts in-process,
// local or remote servers. On failure object is reset so that the Handle releases nothing, and the
// HRESULT is replaced by number 429.
DispatchRef DispatchRef::Create(const std::string& progId) {
    auto handle = std::make_shared<Handle>();
    CLSID clsid;
    void** out = reinterpret_cast<void**>(&handle->object);
    if (FAILED(CLSIDFromProgID(Wide(progId).c_str(), &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, out))) {
        handle->object = nullptr;
        throw Failure("ActiveX component can't create object", kCannotCreateObject);
    }
    return DispatchRef(handle);
}

// Fails with the progId as the member when the class is unknown or no instance is registered as
// running. The IUnknown is released once the IDispatch is obtained, so the handle holds only that
// one reference.
DispatchRef DispatchRef::GetActive(const std::string& progId) {
    auto handle = std::make_shared<Handle>();
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(Wide(progId).c_str(), &clsid);
    IUnknown* unknown = nullptr;
    if (SUCCEEDED(hr)) hr = GetActiveObject(clsid, nullptr, &unknown);
    if (FAILED(hr)) RaiseComFailure(hr, progId);
    hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&handle->object));
    unknown->Release();
    if (FAILED(hr)) RaiseComFailure(hr, progId);
    return DispatchRef(handle);
}

// handle_ is null in a default-constructed DispatchRef, so this and the other calls need a
// reference made by Create, GetActive or a call returning an object.
DispatchRef DispatchRef::Child(const std::string& member) const {
    std::vector<CallArg> none;
    VARIANT result;
    VariantInit(&result);
    Invoke(handle_->object, member, DISPATCH_PROPERTYGET, none, &result);
    return DispatchRef(AdoptObject(result, member));
}

// Reads DISPID_VALUE directly, with no name lookup; the BSTR is freed once it has been copied.
std::string DispatchRef::GetDefaultText() const {
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    InvokeId(handle_->object, DISPID_VALUE, DISPATCH_PROPERTYGET, none, &result, "Value");
    Convert(result, VT_BSTR, "Value");
    std::string text = FromBstr(result.bstrVal);
    VariantClear(&result);
    return text;
}

// VT_I4 holds no resource, so nothing is cleared; a result that cannot be converted raises
// Failure.
long DispatchRef::GetLong(const std::string& member) const {
    std::vector<CallArg> none;
    VARIANT result;
    VariantInit(&result);
    Invoke(handle_->object, member, DISPATCH_PROPERTYGET, none, &result);
    Convert(result, VT_I4, member);
    return result.lVal;
}

// The result is cleared because a method may still return a value that holds a resource.
void DispatchRef::Call(const std::string& member, std::vector<CallArg>& args) const {
    VARIANT result;
    VariantInit(&result);
    Invoke(handle_->object, member, DISPATCH_METHOD, args, &result);
    VariantClear(&result);
}

DispatchRef DispatchRef::CallForObject(const std::string& member,
                                       std::vector<CallArg>& args) const {
    VARIANT result;
    VariantInit(&result);
    Invoke(handle_->object, member, DISPATCH_METHOD, args, &result);
    return DispatchRef(AdoptObject(result, member));
}

// Any nonzero VARIANT_BOOL counts as true.
bool DispatchRef::CallForBool(const std::string& member, std::vector<CallArg>& args) const {
    VARIANT result;
    VariantInit(&result);
    Invoke(handle_->object, member, DISPATCH_METHOD, args, &result);
    Convert(result, VT_BOOL, member);
    return result.boolVal != VARIANT_FALSE;
}

// object's IDispatch reaches Fill for the Object argument and gets its own AddRef there, which
// VariantClear releases, so object keeps its reference.
void DispatchRef::CallWithObject(const std::string& member, std::vector<CallArg>& args,
                                 const DispatchRef& object) const {
    VARIANT result;
    VariantInit(&result);
    Invoke(handle_->object, member, DISPATCH_METHOD, args, &result, object.handle_->object);
    VariantClear(&result);
}

// No result is requested, and Invoke names the one value DISPID_PROPERTYPUT whatever its own name.
void DispatchRef::Put(const std::string& member, const CallArg& value) const {
    std::vector<CallArg> args{value};
    Invoke(handle_->object, member, DISPATCH_PROPERTYPUT, args, nullptr);
}

}  // namespace tessary::automation::com
