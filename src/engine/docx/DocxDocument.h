#pragma once

// One open document of the built-in engine: its package and the story of its main part.
// After SaveAs the content is released and read back from the saved file only if it is
// used again, so a run over many targets holds one document at a time.

#include <functional>
#include <memory>
#include <string>

#include "engine/docx/MasterCache.h"
#include "engine/docx/package/Package.h"
#include "engine/docx/package/PackageFileSystem.h"
#include "engine/docx/story/Story.h"

namespace tessary::docx {

class DocxDocument {
public:
    // With saves, SaveAs hands the result to them: it is in place once they are committed,
    // and the document must not be used again before that.
    DocxDocument(const std::string& path, MasterCache& masters, DurableSaves* saves = nullptr);

    Story& GetStory();
    FindSettings& Find() { return find_; }
    // Marks the main part changed; every edit of the story goes through here.
    Story& EditStory();
    void InsertFile(const std::string& masterPath);
    // The master in place of what the bookmark holds; the bookmark then holds the master.
    void InsertFileAtBookmark(const std::string& name, const std::string& masterPath);
    // The master in place of the content control's content.
    void InsertFileIntoControl(const std::string& tag, const std::string& masterPath);
    void SaveAs(const std::string& path);
    bool IsLoaded() const { return package_ != nullptr; }

private:
    // Imports the master's blocks into this document's package and hands them to place.
    using Placer = std::function<void(Story&, pugi::xml_node blocks)>;
    void InsertWith(const std::string& masterPath, const Placer& place);
    void Load(const std::string& path);

    MasterCache& masters_;
    DurableSaves* saves_;
    std::string path_;
    std::unique_ptr<Package> package_;
    std::unique_ptr<Story> story_;
    FindSettings find_;
};

}  // namespace tessary::docx
