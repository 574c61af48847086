#pragma once

// The message box, the one dialog the layers below the window need: the error report and
// the engine's warnings show through it.

#include <string>

namespace tessary {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Warning };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    virtual MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                                      MessageButtons buttons, MessageIcon icon) = 0;
};

}  // namespace tessary
