#pragma once

// An automation object of the recording server. It answers GetIDsOfNames for any name and
// logs every Invoke in the canonical form of engine/CallLog.h; every property it is asked
// for is another recording object one step further along the member path.

#include <ole2.h>

#include <string>

namespace tessary::comserver {

class RecordingObject : public IDispatch {
public:
    // path: the member path of this object ("" for the application and for a document).
    RecordingObject(std::string path, bool isApplication);
    const std::string& Path() const { return path_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override;

private:
    virtual ~RecordingObject() = default;
    std::string MemberPath(DISPID id) const;
    void Answer(const std::string& member, WORD flags, VARIANT* result) const;

    LONG references_ = 1;
    std::string path_;
    bool isApplication_;
};

}  // namespace tessary::comserver
