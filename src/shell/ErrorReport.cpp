/*
 * Builds the application error report's text from a description, a location and a line, and shows
 * it with a request to email a screenshot. The support address comes from a build macro and is
 * read once into a static string.
 */
#include "shell/ErrorReport.h"

#ifndef TESSARY_SUPPORT_ADDRESS
// Used when the build defines no address of its own.
#define TESSARY_SUPPORT_ADDRESS "support@tessary.example"
#endif

namespace tessary {

const std::string& SupportAddress() {
    static const std::string address = TESSARY_SUPPORT_ADDRESS;
    return address;
}

std::string BuildApplicationErrorText(const std::string& location, int line,
                                      const std::string& description) {
    return description + "\r\n" + location + "at line " + std::to_string(line) + "\r\r" +
           "Please email screenshot of this message to " + SupportAddress();
}

void ShowApplicationError(MessageBoxPort& box, const std::string& location, int line,
                          const std::string& description) {
    box.ShowMessage(BuildApplicationErrorText(location, line, description), "Application Error",
                    MessageButtons::Ok, MessageIcon::Warning);
}

}  // namespace tessary
