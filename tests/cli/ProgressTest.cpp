// The progress bar on a terminal: lines told beside it must not glue onto it.

#include <gtest/gtest.h>
#include <sstream>

#include "cli/Progress.h"

namespace tessary::cli {
namespace {

TEST(ProgressBar, UnlistedFolderIsToldOnItsOwnLineAndTheBarComesBack) {
    std::ostringstream out;
    auto bar = MakeProgressReporter(ProgressStyle::Bar, out);
    bar->Starting(0, {2, false}, "in/a.docx");
    std::size_t drawn = out.str().size();

    bar->Unlisted({"locked", "", false, "cannot be listed: permission denied", 0});

    std::string told = out.str().substr(drawn);
    EXPECT_EQ(told.rfind("\r\x1b[Kfailed: locked: cannot be listed: permission denied\n[", 0), 0u)
        << told;
    EXPECT_NE(told.find("a.docx"), std::string::npos) << told;
}

}  // namespace
}  // namespace tessary::cli
