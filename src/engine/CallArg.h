#pragma once

// One argument of a late-bound automation call, with the exact type the callee receives.

#include <string>

namespace tessary::automation {

enum class ArgType { I2, I4, Bool, BStr, Object };

struct CallArg {
    std::string name;  // empty for a positional argument
    ArgType type = ArgType::BStr;
    bool byRef = false;
    std::string value;  // decimal, "true"/"false", the text, or the object's member path
};

CallArg I4(const std::string& name, long value);
CallArg I2(const std::string& name, int value);
CallArg Bool(const std::string& name, bool value);
CallArg BStr(const std::string& name, const std::string& value, bool byRef = false);
// An automation object, named by the member that returned it (for instance "Range").
CallArg Object(const std::string& name, const std::string& path);

}  // namespace tessary::automation
