/*
 * Splits at every NUL. An empty answer gives one empty part, and a trailing NUL adds an empty last
 * part.
 */
#include "doclist/DialogAnswer.h"

namespace tessary {

std::vector<std::string> SplitDialogAnswer(const std::string& raw) {
    std::vector<std::string> parts(1);
    for (char c : raw) {
        if (c == '\0') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace tessary
