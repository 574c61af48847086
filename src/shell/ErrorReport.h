#pragma once

#include <string>

#include "shell/MessageBox.h"

namespace tessary {

// The address the report asks the user to write to (a build setting).
const std::string& SupportAddress();

// The report's text: description, CR LF, location, "at line ", the line, two CRs and the
// request to email a screenshot.
std::string BuildApplicationErrorText(const std::string& location, int line,
                                      const std::string& description);

// Shows the "Application Error" report (warning icon, OK) and returns when it is closed.
void ShowApplicationError(MessageBoxPort& box, const std::string& location, int line,
                          const std::string& description);

}  // namespace tessary
