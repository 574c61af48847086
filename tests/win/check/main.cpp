// Links the Windows build's libraries together and exercises a little of each, so a symbol
// that only a Windows link would miss shows up here.
#include <cstdio>
#include <string>

#include "doclist/FolderWalk.h"
#include "engine/AutomationFactory.h"
#include "engine/CallArg.h"
#include "form/WindowCommands.h"
#include "shell/ErrorReport.h"
#include "shell/Paths.h"

namespace {

// Referencing an entry point makes the linker resolve everything it needs.
template <class Function>
bool Linked(Function function) {
    return function != nullptr;
}

}  // namespace

int main() {
    using namespace tessary;
    bool linked = Linked(&GetSubDirectories2016) && Linked(&WindowCommands::StartInserting) &&
                  Linked(&automation::MakeDefaultFactory);
    std::string report = BuildApplicationErrorText("in check ", 100, "description");
    std::string joined = CollapseBackslashes("C:\\out\\\\a.doc");
    automation::CallArg unit = automation::I4("Unit", 5);
    bool desktop = IsFolder(GetDesktopFolder());
    std::printf("%s\n%s\n%s\ndesktop %s\n", report.c_str(), joined.c_str(), unit.value.c_str(),
                desktop ? "found" : "missing");
    if (!linked) return 1;
    std::printf("tessary_check ok\n");
    return 0;
}
