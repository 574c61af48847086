/*
 * A dispatch-only object that logs every call made on it and answers with scripted values or with
 * a further object. GetIDsOfNames gives each name a DISPID from one list shared by the whole
 * process, and Invoke turns the id back into a dotted member path built on the object's own path.
 * Invoke then writes the call and its arguments, in the caller's order, to the log, and either
 * fails it as the script asks or answers it. Objects made as answers carry the member path as
 * their own path, so a chain such as ActiveWindow.Selection is logged under that name. Each object
 * deletes itself when its last reference goes, and only the application logs its release.
 */
#include "RecordingObject.h"

#include <cstdio>
#include <vector>

#include "ServerScript.h"
#include "support/CallLog.h"

namespace tessary::comserver {
namespace {

using automation::ArgType;
using automation::CallArg;
using automation::CallKind;
using automation::CallRecord;

// Every name ever asked for; a name's DISPID is its position + 1 (0 is the default member).
std::vector<std::wstring>& Names() {
    // The list only grows and is shared by every object, so a DISPID means the same name on any
    // object.
    static std::vector<std::wstring> names;
    return names;
}

// Lookup is a linear, case-sensitive search: the first name asked for gets 1, a new name gets the
// next number, and a repeated name gets its old number.
DISPID IdOf(const std::wstring& name) {
    std::vector<std::wstring>& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<DISPID>(i + 1);
    }
    names.push_back(name);
    return static_cast<DISPID>(names.size());
}

std::string Narrow(const wchar_t* text, UINT length) {
    // A null text or a zero length gives an empty string; otherwise the first call measures the
    // UTF-8 size and the second converts. The explicit length means no terminator is needed or
    // copied.
    if (!text || length == 0) return {};
    const int size = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string Numbered(const char* format, long number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Ids 0 to n map back to names: DISPID_VALUE gives "_Default", the put and unknown ids give no
// name (unnamed arguments), 1 to n give that name, e.g. 2 gives the second name asked for, and
// anything else gives "?" and the number.
std::string NameOf(DISPID id) {
    if (id == DISPID_VALUE) return "_Default";
    if (id == DISPID_PROPERTYPUT || id == DISPID_UNKNOWN) return "";
    const std::vector<std::wstring>& names = Names();
    if (id < 1 || static_cast<size_t>(id) > names.size()) return Numbered("?%ld", id);
    const std::wstring& name = names[static_cast<size_t>(id - 1)];
    return Narrow(name.data(), static_cast<UINT>(name.size()));
}

std::string BoolText(VARIANT_BOOL value) {
    if (value == VARIANT_TRUE) return "true";
    if (value == VARIANT_FALSE) return "false";
    return std::to_string(value);  // not an automation Boolean: shows in the log
}

// The type starts as BStr, so an unknown VARTYPE is logged with BStr type and "<VARTYPE n>" as its
// value; a by-reference argument is read through its pointer and flagged byRef.
CallArg Describe(const VARIANT& variant, DISPID nameId) {
    const bool byRef = (variant.vt & VT_BYREF) != 0;
    CallArg arg{NameOf(nameId), ArgType::BStr, byRef, ""};
    switch (variant.vt & ~VT_BYREF) {
        case VT_I2:
            arg.type = ArgType::I2;
            arg.value = std::to_string(byRef ? *variant.piVal : variant.iVal);
            break;
        case VT_I4:
            arg.type = ArgType::I4;
            arg.value = std::to_string(byRef ? *variant.plVal : variant.lVal);
            break;
        case VT_BOOL:
            arg.type = ArgType::Bool;
            arg.value = BoolText(byRef ? *variant.pboolVal : variant.boolVal);
            break;
        case VT_BSTR: {
            BSTR text = byRef ? *variant.pbstrVal : variant.bstrVal;
            // A null BSTR has length 0, so it is logged as an empty value.
            arg.value = Narrow(text, SysStringLen(text));
            break;
        }
        case VT_DISPATCH: {
            // Every object the client holds is one of ours: the server runs in its process.
            IDispatch* object = byRef ? *variant.ppdispVal : variant.pdispVal;
            arg.type = ArgType::Object;
            // The argument is logged by the object's path, e.g. Range, or "null" when none is
            // passed.
            arg.value = object ? static_cast<RecordingObject*>(object)->Path() : "null";
            break;
        }
        default:
            arg.value = Numbered("<VARTYPE %ld>", variant.vt);
    }
    return arg;
}

// The arguments in the caller's order: the callee receives them reversed, named ones first.
std::vector<CallArg> Arguments(const DISPPARAMS& params) {
    std::vector<CallArg> args;
    // The i-- > 0 form counts down to 0 without the unsigned index wrapping, and runs no step when
    // cArgs is 0.
    for (UINT i = params.cArgs; i-- > 0;) {
        const DISPID nameId = i < params.cNamedArgs ? params.rgdispidNamedArgs[i] : DISPID_UNKNOWN;
        args.push_back(Describe(params.rgvarg[i], nameId));
    }
    return args;
}

// A put flag takes precedence over the method flag, and the method flag over a get, so flags with
// both method and get set are logged as a method call; flags with neither put nor method are a
// get.
CallKind KindOf(WORD flags) {
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return CallKind::PropertyPut;
    if (flags & DISPATCH_METHOD) return CallKind::Method;
    return CallKind::PropertyGet;
}

// A null EXCEPINFO gets nothing filled in; Invoke still returns DISP_E_EXCEPTION. The description
// is widened one byte to one wide character.
void FillException(EXCEPINFO* exception, const std::string& member) {
    if (!exception) return;
    *exception = EXCEPINFO{};
    exception->scode = E_FAIL;
    exception->bstrSource = SysAllocString(L"Recording Word");
    const std::string text = FailureText(member);
    std::wstring wide(text.begin(), text.end());
    exception->bstrDescription = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

// The application and every opened document have an empty path, so their members are logged by
// bare name.
RecordingObject::RecordingObject(std::string path, bool isApplication)
    : path_(std::move(path)), isApplication_(isApplication) {}

// Only IUnknown and IDispatch are offered, both through the same IDispatch pointer, with a
// reference added for the caller.
HRESULT RecordingObject::QueryInterface(REFIID iid, void** object) {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG RecordingObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

// The count is read from left, not from the object, because the object may already be deleted.
ULONG RecordingObject::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
        if (isApplication_) LogLine("release Word.Application()");
        delete this;
    }
    return static_cast<ULONG>(left);
}

// No type information is offered, so clients have to name members through GetIDsOfNames.
HRESULT RecordingObject::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT RecordingObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

// Every name is accepted and given an id: no member is ever unknown to this object.
HRESULT RecordingObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    for (UINT i = 0; i < count; ++i) ids[i] = IdOf(names[i]);
    return S_OK;
}

HRESULT RecordingObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                VARIANT* result, EXCEPINFO* exception, UINT*) {
    const std::string member = MemberPath(id);
    const CallRecord call{KindOf(flags), member, Arguments(*params)};
    // Property gets are never failed; only methods and puts are checked against the failure
    // script.
    const bool fails = call.kind != CallKind::PropertyGet && ShouldFail(member);
    // The call is logged before any failure, so a failed call still shows in the log.
    LogLine(call.ToString());
    if (fails) {
        FillException(exception, member);
        return DISP_E_EXCEPTION;
    }
    // A put returns nothing; gets and methods are answered.
    if (call.kind != CallKind::PropertyPut) Answer(member, flags, result);
    return S_OK;
}

// E.g. the path ActiveWindow and the name Selection give ActiveWindow.Selection; an empty path
// gives just the name, e.g. Documents.
std::string RecordingObject::MemberPath(DISPID id) const {
    const std::string name = NameOf(id);
    return path_.empty() ? name : path_ + "." + name;
}

namespace {

// A read of a position or a count: Start 10, End 14 (so the story never grows), Count 1,
// or 0 when the script says there are no places.
bool AnswerNumber(const std::string& member, VARIANT* result) {
    // Only reached for property gets. E.g. Bookmarks.Item.Range.Start reads 10, Range.End reads
    // 14, and SelectContentControlsByTag.Count reads 0 once NoPlaces was set.
    long value = 0;
    if (member.ends_with(".Start"))
        value = 10;
    else if (member.ends_with(".End"))
        value = 14;
    else if (member.ends_with(".Count"))
        value = PlacesExist() ? 1 : 0;
    else
        return false;
    result->vt = VT_I4;
    result->lVal = value;
    return true;
}

}  // namespace

// Open gives a document, whose members are named from the document; Execute finds as told
// and Bookmarks.Exists as the places are; positions and counts are numbers; the
// default property is the application's name; every other property, and every other
// method's result, is a further object.
void RecordingObject::Answer(const std::string& member, WORD flags, VARIANT* result) const {
    // A caller that asks for no result gets none.
    if (!result) return;
    VariantInit(result);
    const bool isGet = KindOf(flags) == CallKind::PropertyGet;
    // Any member ending in _Default, at any path, answers the application name as a BSTR.
    if (member.ends_with("_Default")) {
        const std::string name = ApplicationName();
        std::wstring wide(name.begin(), name.end());
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    } else if (member.ends_with(".Execute")) {
        result->vt = VT_BOOL;
        // Whether a search finds its text is decided by the script for that member.
        result->boolVal = Finds(member) ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (member.ends_with(".Exists")) {
        result->vt = VT_BOOL;
        result->boolVal = PlacesExist() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (!(isGet && AnswerNumber(member, result))) {
        result->vt = VT_DISPATCH;
        // The object made for Documents.Open gets an empty path, so the document's members are
        // logged as, e.g., Bookmarks.Exists rather than under Documents.Open; the new object is
        // handed to the caller in the VARIANT.
        result->pdispVal = new RecordingObject(member == "Documents.Open" ? "" : member, false);
    }
}

}  // namespace tessary::comserver
