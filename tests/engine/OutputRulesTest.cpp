#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/OutputRules.h"
#include "shell/FsPath.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A volume that ignores case, as a USB stick or a share mounted on Linux does: a name finds
// the file whose name equals it in any case.
std::optional<FileIdentity> IdentityIgnoringCase(const std::string& path) {
    const fs::path wanted = FsPath(path);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(wanted.parent_path(), error)) {
        if (Lower(Utf8Path(entry.path().filename())) == Lower(Utf8Path(wanted.filename()))) {
            return IdentityOf(Utf8Path(entry.path()));
        }
    }
    return std::nullopt;
}

TEST(OutputClaims, NamesThatDifferOnlyInCaseClashWhereTheVolumeIgnoresCase) {
    test::TempDir dir;
    const std::string master = dir.Write("m/Master.docx").string();
    const std::string own = dir.Write("t/Own.docx").string();
    const std::string later = dir.Write("t/Later.docx").string();
    const std::string written = dir.Write("out/Report.docx").string();
    const std::string elsewhere = dir.Write("x/later.docx").string();
    OutputClaims claims({own, later, elsewhere}, IdentityIgnoringCase);
    claims.Written(written);

    struct Case {
        std::string target;
        std::string output;
        std::optional<OutputClash> clash;
    };
    const std::string root = dir.str();
    const Case cases[] = {
        {elsewhere, root + "/m/MASTER.docx", OutputClash::Master},
        {elsewhere, root + "/out/report.docx", OutputClash::AlreadyWritten},
        {elsewhere, root + "/t/later.docx", OutputClash::OtherTarget},
        {own, root + "/t/own.DOCX", std::nullopt},  // a target replaced by its own result
        {elsewhere, root + "/out/later.docx", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(claims.Clash(master, c.target, c.output), c.clash) << c.output;
    }
}

// Past its unsorted tail the set merges into its sorted run: every member is still found
// after merges, once, and a stranger is not.
TEST(FingerprintSet, FindsEveryMemberAcrossMerges) {
    FingerprintSet set;
    for (std::uint64_t i = 0; i < 3000; ++i) EXPECT_TRUE(set.Insert({i * 7919 % 3001, i}));
    for (std::uint64_t i = 0; i < 3000; ++i) {
        EXPECT_TRUE(set.Contains({i * 7919 % 3001, i})) << i;
        EXPECT_FALSE(set.Insert({i * 7919 % 3001, i})) << i;
    }
    EXPECT_FALSE(set.Contains({1, 2}));
    EXPECT_NE(TextFingerprint("a/b.docx"), TextFingerprint("a/B.docx"));
}

}  // namespace
}  // namespace tessary
