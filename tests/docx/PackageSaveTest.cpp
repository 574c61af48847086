// Saving: untouched parts byte for byte, changed parts re-serialized with everything kept,
// the input's content type kept, and a failed save that leaves the destination as it was.

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

#include "docx/PackageFixtures.h"
#include "engine/docx/package/Package.h"
#include "engine/docx/package/PackageFileSystem.h"
#include "shell/Failure.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::MinimalWordParts;
using test::TempDir;

// A comment, a preserved space, markup-compatibility content in an unknown namespace and an extLst
// in sectPr. A re-serializing save must keep all of them, and the tests look for this text
// unchanged.
constexpr const char* kKeptBody =
    "<!-- kept --><w:p><w:r><w:t xml:space=\"preserve\"> </w:t></w:r>"
    "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/"
    "2006\"><mc:Choice Requires=\"x\"><x:y xmlns:x=\"urn:x\" a=\"1\"/></mc:Choice>"
    "</mc:AlternateContent></w:p><w:sectPr><w:extLst/></w:sectPr>";

// Besides the three minimal parts, the sample has a deflated media part and a stored theme part,
// so both compression methods are present.
fs::path WriteSample(TempDir& dir, const std::string& mainType = test::kDocumentType) {
    auto parts = MinimalWordParts(mainType, kKeptBody);
    std::string media;
    // 4000 numbers below 1000 separated by commas, such as 0, 919, 838 for i = 0, 1, 2, which
    // compress well.
    for (int i = 0; i < 4000; ++i) media += std::to_string(i * 7919 % 1000) + ",";
    parts.push_back({"word/media/image1.png", media});
    parts.push_back({"word/theme/theme1.xml", "<a:theme xmlns:a=\"urn:a\">  </a:theme>", true});
    fs::path path = dir.path() / "in.docx";
    test::WriteZipFile(path, parts);
    return path;
}

TEST(PackageSave, UnchangedPartsAreCopiedRawAndChangedOnesRewritten) {
    TempDir dir;
    fs::path in = WriteSample(dir);
    auto package = Package::Open(in.string());
    package->Xml("word/document.xml").document_element().append_attribute("changed") = "1";
    package->MarkChanged("word/document.xml");
    fs::path out = dir.path() / "out.docx";
    package->Save(out.string());

    auto before = test::RawEntries(in);
    auto after = test::RawEntries(out);
    ASSERT_EQ(before.size(), after.size());
    // Every other entry must keep its method, CRC and compressed bytes, which means it was copied
    // without being inflated again.
    for (const auto& [name, entry] : before) {
        if (name == "word/document.xml") {
            // The added attribute changes document.xml's bytes, so its CRC must differ.
            EXPECT_NE(after[name].crc, entry.crc);
        } else {
            EXPECT_EQ(after[name], entry) << name;  // same method, CRC and compressed bytes
        }
    }
}

// New bytes are deflated by the engine and handed to the zip writer as they are: what another
// reader inflates must be them, under a true CRC; bytes deflating to no gain are stored.
TEST(PackageSave, NewPartsAreDeflatedOrStoredAndReadBackElsewhere) {
    TempDir dir;
    auto package = Package::Open(WriteSample(dir).string());
    std::string text;
    // 20000 small elements repeating 97 numbers, which deflate far below their size.
    for (int i = 0; i < 20000; ++i) text += "<w:t>" + std::to_string(i % 97) + "</w:t>";
    // Each new part maps to its bytes and the method it must be written with: the large part
    // deflated, the 2-byte and empty parts stored.
    const std::map<std::string, std::pair<std::string, int>> written = {
        {"word/large.xml", {text, ZIP_CM_DEFLATE}},
        {"word/tiny.bin", {"\x01\xfe", ZIP_CM_STORE}},
        {"word/empty.bin", {"", ZIP_CM_STORE}}};
    for (const auto& [name, part] : written) package->WritePart(name, part.first, "x/y");
    package->MarkChanged("word/document.xml");
    fs::path out = dir.path() / "out.docx";
    package->Save(out.string());

    // libzip inflates every entry and checks its CRC, so a wrong CRC or bad deflate stream fails
    // here.
    auto inflated = test::InflatedEntries(out);
    auto raw = test::RawEntries(out);
    for (const auto& [name, part] : written) {
        EXPECT_EQ(inflated[name], part.first) << name;
        EXPECT_EQ(raw[name].method, part.second) << name;
    }
    // Deflation must shrink the large part to less than a quarter of its size.
    EXPECT_LT(raw["word/large.xml"].compressed.size(), text.size() / 4);
    EXPECT_NE(inflated["word/document.xml"].find(kKeptBody), std::string::npos);
}

TEST(PackageSave, ChangedPartKeepsMarkupTheEngineDoesNotKnow) {
    TempDir dir;
    // The part is marked changed without any edit, which still makes the save serialize it again.
    auto package = Package::Open(WriteSample(dir).string());
    package->MarkChanged("word/document.xml");
    fs::path out = dir.path() / "out.docx";
    package->Save(out.string());
    const std::string xml = Package::Open(out.string())->ReadPart("word/document.xml");
    // rfind at position 0 is a starts-with check: the part must begin with this exact declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
    EXPECT_NE(xml.find(kKeptBody), std::string::npos) << xml;
}

TEST(PackageSave, KeepsTheInputsContentTypeWhateverTheExtension) {
    // A macro-enabled and a template main type; the output is still named .docx, and its type must
    // not be replaced.
    for (const char* type :
         {"application/vnd.ms-word.document.macroEnabled.main+xml",
          "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"}) {
        TempDir dir;
        auto package = Package::Open(WriteSample(dir, type).string());
        package->MarkChanged("word/document.xml");
        fs::path out = dir.path() / "out.docx";
        package->Save(out.string());
        EXPECT_EQ(Package::Open(out.string())->MainContentType(), type);
    }
}

TEST(PackageSave, NewPartsGetContentTypesAndRelationships) {
    TempDir dir;
    auto package = Package::Open(WriteSample(dir).string());
    const std::string name = package->UniquePartName("word/media/image1.png");
    // image1.png exists in the sample, so the next free number is 2.
    EXPECT_EQ(name, "word/media/image2.png");
    package->WritePart(name, "BYTES", "image/png");
    const std::string id =
        package->Rels("word/document.xml")
            .Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image", name,
                 false);
    fs::path out = dir.path() / "out.docx";
    package->Save(out.string());

    auto reopened = Package::Open(out.string());
    EXPECT_EQ(reopened->ReadPart("word/media/image2.png"), "BYTES");
    EXPECT_EQ(reopened->ContentType("word/media/image2.png"), "image/png");
    Relationships rels = reopened->Rels("word/document.xml");
    ASSERT_NE(rels.ById(id), nullptr);
    // The relationship stores the target relative to document.xml's folder, and ResolveTarget
    // turns it back into the full part name.
    EXPECT_EQ(rels.ById(id)->target, "media/image2.png");
    EXPECT_EQ(rels.ResolveTarget(*rels.ById(id)), "word/media/image2.png");
}

// Passes everything to the real file system except the operation told to fail.
class FailingFileSystem : public SaveFileSystem {
public:
    // Each failing step returns the negative errno, as the real file system reports failures.
    enum class Step { None, Create, Write, Sync, Rename };
    FailingFileSystem(Step step, int error) : step_(step), error_(error) {}

    int CreateTemp(const std::string& folder, const std::string& stem, std::string& path) override {
        return step_ == Step::Create ? -error_ : real_.CreateTemp(folder, stem, path);
    }
    long Write(int handle, const char* data, std::size_t size) override {
        // A full disk takes part of the data first.
        if (step_ != Step::Write) return real_.Write(handle, data, size);
        // On a full disk, the first write passes half the data and reports that count; each later
        // write fails.
        return written_++ == 0 ? real_.Write(handle, data, size / 2) : -error_;
    }
    int Sync(int handle) override { return step_ == Step::Sync ? -error_ : real_.Sync(handle); }
    // Close and Remove always pass through, so the save can close and delete its temporary file on
    // the real disk.
    int Close(int handle) override { return real_.Close(handle); }
    int Rename(const std::string& from, const std::string& to) override {
        return step_ == Step::Rename ? -error_ : real_.Rename(from, to);
    }
    void Remove(const std::string& path) override { real_.Remove(path); }

private:
    SaveFileSystem& real_ = RealFileSystem();
    Step step_;
    int error_;
    int written_ = 0;
};

struct SaveFault {
    const char* name;
    FailingFileSystem::Step step;
    int error;
    // The failure number the save must throw, with expected a text its description must contain.
    int number;
    const char* expected;
};

class FailedSaveTest : public testing::TestWithParam<SaveFault> {};

TEST_P(FailedSaveTest, LeavesTheDestinationAsItWasAndNoTemporaryFile) {
    TempDir dir;
    auto package = Package::Open(WriteSample(dir).string());
    package->MarkChanged("word/document.xml");
    // The destination already holds old bytes, so the test can show that a failed save neither
    // replaced them nor left a temporary file beside them.
    fs::path out = dir.Write("out/result.docx", "the user's old file");
    FailingFileSystem fileSystem(GetParam().step, GetParam().error);
    try {
        package->Save(out.string(), fileSystem);
        // Reached only if Save returned without throwing.
        FAIL() << "saved";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), GetParam().number);
        EXPECT_NE(failure.description().find(GetParam().expected), std::string::npos)
            << failure.description();
    }
    EXPECT_EQ(test::ReadFileBytes(out), "the user's old file");
    // After the failure, the destination folder holds only the old file.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.parent_path()), {}), 1);
}

const SaveFault kSaveFaults[] = {
    {"ReadOnlyFolder", FailingFileSystem::Step::Create, EROFS, kFailurePermissionDenied,
     "is read-only"},
    {"AccessDenied", FailingFileSystem::Step::Create, EACCES, kFailurePermissionDenied,
     "Permission denied"},
    {"DiskFullWhileWriting", FailingFileSystem::Step::Write, ENOSPC, 61, "Not enough disk space"},
    {"FlushFails", FailingFileSystem::Step::Sync, EIO, 75, "Cannot save"},
    {"RenameFails", FailingFileSystem::Step::Rename, EACCES, kFailurePermissionDenied,
     "Permission denied"},
};

INSTANTIATE_TEST_SUITE_P(PackageSave, FailedSaveTest, testing::ValuesIn(kSaveFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves made durable in groups: nothing is in place before the commit, everything after it,
// and a failed flush or rename keeps the old file and leaves no temporary file.
TEST(DurableSaves, GroupIsInPlaceOnlyOnceCommitted) {
    TempDir dir;
    auto package = Package::Open(WriteSample(dir).string());
    package->MarkChanged("word/document.xml");
    fs::path old = dir.Write("out/old.docx", "the user's old file");
    fs::path fresh = dir.path() / "out" / "new.docx";
    // DurableSaves collects saves until Commit, so neither destination may change before the
    // commit.
    DurableSaves saves(RealFileSystem());
    package->Save(old.string(), saves);
    package->Save(fresh.string(), saves);

    EXPECT_EQ(test::ReadFileBytes(old), "the user's old file");
    EXPECT_FALSE(fs::exists(fresh));
    auto outcomes = saves.Commit();

    ASSERT_EQ(outcomes.size(), 2u);
    // Commit returns one (path, error) pair per save in the order of the Save calls; an empty
    // error means the file is in place.
    EXPECT_EQ(outcomes[0], std::make_pair(old.string(), std::string()));
    EXPECT_EQ(outcomes[1], std::make_pair(fresh.string(), std::string()));
    EXPECT_EQ(test::ReadFileBytes(old), package->SaveToBytes());
    EXPECT_EQ(test::ReadFileBytes(fresh), package->SaveToBytes());
    EXPECT_EQ(std::distance(fs::directory_iterator(old.parent_path()), {}), 2);
    // A second Commit finds nothing left to do.
    EXPECT_TRUE(saves.Commit().empty());
}

TEST(DurableSaves, FailedGroupKeepsTheOldFilesAndNoTemporaryFile) {
    for (auto step : {FailingFileSystem::Step::Sync, FailingFileSystem::Step::Rename}) {
        TempDir dir;
        auto package = Package::Open(WriteSample(dir).string());
        fs::path old = dir.Write("out/old.docx", "the user's old file");
        FailingFileSystem fileSystem(step, EIO);
        {
            DurableSaves saves(fileSystem);
            package->Save(old.string(), saves);
            auto outcomes = saves.Commit();
            ASSERT_EQ(outcomes.size(), 1u);
            // A failed flush or rename is reported in the outcome rather than thrown.
            EXPECT_NE(outcomes[0].second.find("Cannot save " + old.string()), std::string::npos)
                << outcomes[0].second;
            package->Save(old.string(), saves);  // never committed: removed with the saves
        }
        // Both the failed commit and the uncommitted save ended when saves went out of scope,
        // leaving the old bytes and no temporary file.
        EXPECT_EQ(test::ReadFileBytes(old), "the user's old file");
        EXPECT_EQ(std::distance(fs::directory_iterator(old.parent_path()), {}), 1);
    }
}

TEST(PackageSave, MissingOutputFolderIsPathNotFound) {
    TempDir dir;
    auto package = Package::Open(WriteSample(dir).string());
    try {
        package->Save((dir.path() / "gone" / "out.docx").string());
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kFailurePathNotFound);
    }
}

TEST(PackageSave, OverwritesItsOwnInput) {
    TempDir dir;
    fs::path path = WriteSample(dir);
    auto package = Package::Open(path.string());
    package->Xml("word/document.xml").document_element().append_attribute("again") = "1";
    package->MarkChanged("word/document.xml");
    package->Save(path.string());
    EXPECT_NE(Package::Open(path.string())->ReadPart("word/document.xml").find("again=\"1\""),
              std::string::npos);
    // Only the saved file remains; no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace tessary::docx
