/*
 * Builds call arguments that carry their value as text: numbers in decimal, flags as "true" or
 * "false", and texts and object member paths as given. Only a BStr argument can be passed by
 * reference.
 */
#include "engine/CallArg.h"

namespace tessary::automation {

CallArg I4(const std::string& name, long value) {
    return {name, ArgType::I4, false, std::to_string(value)};
}

CallArg I2(const std::string& name, int value) {
    return {name, ArgType::I2, false, std::to_string(value)};
}

CallArg Bool(const std::string& name, bool value) {
    return {name, ArgType::Bool, false, value ? "true" : "false"};
}

CallArg BStr(const std::string& name, const std::string& value, bool byRef) {
    return {name, ArgType::BStr, byRef, value};
}

CallArg Object(const std::string& name, const std::string& path) {
    return {name, ArgType::Object, false, path};
}

}  // namespace tessary::automation
