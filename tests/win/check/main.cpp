// Links the Windows build's libraries together and exercises a little of each, so a symbol
// that only a Windows link would miss shows up here.
#include <cstdio>
#include <string>

#include "engine/CallLog.h"
#include "shell/ErrorReport.h"
#include "shell/Paths.h"

int main() {
    using namespace tessary;
    std::string report = BuildApplicationErrorText("in check ", 100, "description");
    std::string joined = CollapseBackslashes("C:\\out\\\\a.doc");
    automation::CallRecord call{automation::CallKind::Method, "Quit", {}};
    bool desktop = IsFolder(GetDesktopFolder());
    std::printf("%s\n%s\n%s\ndesktop %s\n", report.c_str(), joined.c_str(), call.ToString().c_str(),
                desktop ? "found" : "missing");
    std::printf("tessary_check ok\n");
    return 0;
}
