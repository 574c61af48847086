#pragma once

// What the LibreOffice tests share: one LibreOffice of their own (started once for the test
// program) that makes the fixtures in the formats the engine does not read and reads results
// back, and the fixtures themselves.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/convert/DocumentFormats.h"
#include "engine/convert/Office.h"

namespace tessary::test {

// The formats a target may come in, with the extension its fixture has.
struct TargetFormat {
    const char* name;
    convert::ForeignFormat format;
};
inline const TargetFormat kForeignFormats[] = {
    {"doc", convert::ForeignFormat::LegacyWord},
    {"rtf", convert::ForeignFormat::Rtf},
    {"odt", convert::ForeignFormat::OpenDocumentText},
};

class OfficeFixtures {
public:
    // The program's one instance, made at first use.
    static OfficeFixtures& Get();

    convert::Office& office() { return office_; }
    const std::filesystem::path& folder() const { return folder_; }
    // target.docx: "Page one", "Page two with Anchor" (pages 1 and 2), "Page three" (page 3)
    // and the same converted: target.doc, target.rtf, target.odt.
    std::filesystem::path Target(const std::string& extension) const;
    // master.docx ("Master one", "Master two") and master.doc.
    std::filesystem::path Master(const std::string& extension) const;
    // A .doc whose Word header is overwritten: no reader can open it.
    std::filesystem::path Damaged() const;

    // Converts the file (of format) to a .docx; raises when LibreOffice cannot.
    std::filesystem::path ToDocx(const std::filesystem::path& file, convert::ForeignFormat format);
    // The texts of the non-empty paragraphs of each .docx, one a line, as python-docx reads them.
    std::vector<std::string> Paragraphs(const std::vector<std::filesystem::path>& files);

    ~OfficeFixtures();

private:
    OfficeFixtures();
    void Make(const std::filesystem::path& docx, convert::ForeignFormat format);

    std::filesystem::path folder_;
    convert::Office office_;
    unsigned readBacks_ = 0;
};

}  // namespace tessary::test
