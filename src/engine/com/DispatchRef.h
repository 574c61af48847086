#pragma once

// A counted reference to a late-bound automation object, without COM types in sight. Every
// call looks its member and named arguments up by name and passes the arguments with the
// exact types that CallArg gives (I2, I4, automation Boolean, BSTR, by reference or not).

#include <memory>
#include <string>
#include <vector>

#include "engine/CallArg.h"

namespace tessary::automation::com {

class DispatchRef {
public:
    DispatchRef();
    ~DispatchRef();
    DispatchRef(const DispatchRef&);
    DispatchRef& operator=(const DispatchRef&);

    // Creates an object of the class progId names. Raises Failure.
    static DispatchRef Create(const std::string& progId);
    // The running object registered for progId's class. Raises Failure.
    static DispatchRef GetActive(const std::string& progId);

    // A property that holds an object (Documents, ActiveWindow, Selection...).
    DispatchRef Child(const std::string& member) const;
    // The default property read as text.
    std::string GetDefaultText() const;
    // A property read as a whole number (a collection's Count, a position).
    long GetLong(const std::string& member) const;
    // A method whose result is not needed. By-reference texts come back in args as the
    // callee left them.
    void Call(const std::string& member, std::vector<CallArg>& args) const;
    DispatchRef CallForObject(const std::string& member, std::vector<CallArg>& args) const;
    bool CallForBool(const std::string& member, std::vector<CallArg>& args) const;
    // A method whose argument of type Object is object (Bookmarks.Add's Range).
    void CallWithObject(const std::string& member, std::vector<CallArg>& args,
                        const DispatchRef& object) const;
    void Put(const std::string& member, const CallArg& value) const;

    struct Handle;

private:
    explicit DispatchRef(std::shared_ptr<Handle> handle);
    std::shared_ptr<Handle> handle_;
};

}  // namespace tessary::automation::com
