/*
 * Wraps an inner automation Application so that the paths it is given pass through LibreOffice
 * (the Office object). A target in a foreign format is converted to a .docx in Office's private
 * folder when it is opened, and a master inserted into a document is replaced by its converted
 * .docx. Every document, window, selection and range wrapper holds a reference to one Conversions
 * object owned by ConvertingApplication. That object keeps the inner application, the Office, the
 * settings, a cache of master conversions and the pending finishings of grouped saves. On SaveAs,
 * ConvertingDocument builds a Finishing, and Conversions either converts at once or, once
 * GroupSaves was accepted, registers it for CommitSaves to convert and stage into one DurableSaves
 * group.
 */
#include "engine/convert/ConvertingEngine.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/convert/DocumentFormats.h"
#include "engine/convert/Office.h"
#include "engine/docx/MasterCache.h"
#include "engine/docx/package/PackageFileSystem.h"
#include "shell/FsPath.h"

namespace tessary::convert {
namespace {

using automation::Application;
using automation::Document;

// The error_code overload swallows errors, so a file that is already gone or cannot be removed
// never raises here.
void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(FsPath(path), ignored);
}

// The bytes of a file LibreOffice wrote in the private folder, which is removed.
std::string TakeMade(const std::string& made) {
    std::ifstream file(FsPath(made), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that cannot be opened, or a read that stops early, leaves the stream neither good nor
    // at eof; reaching the end normally sets eof, and that case passes.
    if (!file.good() && !file.eof()) throw Failure("cannot read LibreOffice's output " + made);
    // The made file is removed only once its bytes are in memory, so a read failure leaves it in
    // the private folder.
    RemoveQuietly(made);
    return bytes;
}

// Puts what LibreOffice made at a destination with the durable save of every result (a
// temporary file beside it, flushed, renamed over it): at once, or staged in a group.
class Placer {
public:
    explicit Placer(docx::DurableSaves* group = nullptr) : group_(group) {}
    void Place(const std::string& made, const std::string& destination) const {
        std::string bytes = TakeMade(made);
        // With a group nothing reaches the destination until the group commits; without one the
        // destination is replaced at once.
        if (group_ != nullptr) {
            group_->Stage(destination, bytes);
        } else {
            docx::WriteFileAtomically(destination, bytes, docx::RealFileSystem());
        }
    }

private:
    docx::DurableSaves* group_;
};

// A saved .docx still to be turned into what the caller asked for: the result in the
// target's format at output (when filter is set) and its PDF copy (when pdf is set).
struct Finishing {
    std::string source;  // the saved .docx
    // Where the target's result goes; the same as source when nothing is converted back.
    std::string output;
    // LibreOffice's filter for format; empty when the saved .docx is itself the result.
    std::string filter;
    ForeignFormat format = ForeignFormat::None;
    // Destination of the PDF copy; empty when no copy is asked for.
    std::string pdf;
};

// What the application's documents share.
class Conversions {
public:
    Conversions(std::unique_ptr<Application> inner, std::shared_ptr<Office> office,
                ConversionSettings settings)
        : inner_(std::move(inner)), office_(std::move(office)), settings_(std::move(settings)) {}

    Application& Inner() { return *inner_; }
    const ConversionSettings& Settings() const { return settings_; }
    Office& GetOffice() { return *office_; }

    // The .docx to read in place of the file at path: itself, or its conversion.
    std::string DocxFor(const std::string& path, ForeignFormat format) {
        std::string docx;
        try {
            // WorkPath starts LibreOffice on first use, so a missing installation also surfaces
            // here, reported with the file and its format, e.g. "a.doc is a Word 97-2003 document
            // (.doc); ...".
            docx = office_->WorkPath("docx");
            office_->Convert(path, FilterOf(format), {{docx, kDocxFilter}});
        } catch (const OfficeFailure& failure) {
            throw Failure(path + " is " + DescriptionOf(format) + "; " + failure.description());
        }
        return docx;
    }

    // The master's .docx, converted once for the whole run; known as the engine's masters are,
    // so a master changed on disk is looked at again. The format is sniffed only then.
    std::string MasterDocx(const std::string& path) {
        // The map is keyed by the key's first part; a stored key that differs from the fresh one
        // means the master changed, so it is sniffed and converted again.
        const docx::MasterCache::Key key = docx::MasterCache::KeyOf(path);
        // The lock is held across the conversion, so two jobs inserting the same master convert it
        // once while the other waits.
        std::lock_guard lock(mastersMutex_);
        auto found = masters_.find(std::get<0>(key));
        if (found == masters_.end() || found->second.first != key) {
            // An earlier conversion stays in the private folder: another job may be reading it.
            std::string docx;
            ForeignFormat format = SniffForeignFormat(path);
            if (format != ForeignFormat::None) docx = DocxFor(path, format);
            // A .docx master is cached too, with an empty conversion, so it is not sniffed again
            // until its key changes.
            found = masters_.insert_or_assign(std::get<0>(key), std::pair(key, docx)).first;
        }
        const std::string& docx = found->second.second;
        return docx.empty() ? path : docx;  // empty: the master is a .docx itself
    }

    // Saves document's .docx to finishing.source, then makes what finishing asks for: at once,
    // or, with grouped saves, once the .docx is committed. A grouped save is registered
    // before it is staged, since another thread may commit the group at any moment.
    void Save(Document& inner, Finishing finishing) {
        std::string saveTo = finishing.source;
        // Neither a conversion back nor a PDF: the inner save is the whole result, and since
        // nothing is registered, Commit passes this save through untouched.
        if (finishing.filter.empty() && finishing.pdf.empty()) {
            inner.SaveAs(saveTo);
            return;
        }
        // Ungrouped: the .docx is written first, so a conversion failure is raised after it is on
        // disk.
        if (!grouped_) {
            inner.SaveAs(saveTo);
            Finish(finishing);
            return;
        }
        // Registered under the .docx path, which is the path CommitSaves reports for this save.
        Register(saveTo, std::move(finishing));
        try {
            inner.SaveAs(saveTo);
        } catch (const std::exception&) {
            // A failed SaveAs leaves nothing to finish, so its finishing is withdrawn before the
            // error goes on.
            TakePending(saveTo);
            throw;
        }
    }

    void Finish(const Finishing& finishing, const Placer& placer = Placer()) {
        // One Convert call makes both outputs from the same .docx, e.g. filter "MS Word 97" plus a
        // pdf gives two entries.
        std::vector<ConversionOutput> outputs;
        std::string result;
        std::string pdf;
        try {
            if (!finishing.filter.empty()) {
                result = office_->WorkPath(ExtensionOf(finishing.format));
                outputs.push_back({result, finishing.filter});
            }
            if (!finishing.pdf.empty()) {
                pdf = office_->WorkPath("pdf");
                outputs.push_back({pdf, kPdfFilter});
            }
            office_->Convert(finishing.source, kDocxFilter, outputs);
        } catch (const OfficeFailure& failure) {
            // With a filter, source is a work .docx in the private folder and is removed on
            // failure as on success; without one it is the result itself and is kept.
            if (!finishing.filter.empty()) RemoveQuietly(finishing.source);
            throw Failure(What(finishing) + " was not saved: " + failure.description());
        }
        if (!finishing.filter.empty()) {
            RemoveQuietly(finishing.source);
            placer.Place(result, finishing.output);
        }
        if (!pdf.empty()) placer.Place(pdf, finishing.pdf);
    }

    // grouped_ follows the inner engine's answer, so when the inner engine refuses grouping, saves
    // stay immediate.
    bool Group() {
        grouped_ = inner_->GroupSaves();
        return grouped_;
    }

    // The group's .docx files put in place, then what LibreOffice makes of them staged and
    // flushed to disk together in turn; each result with why it failed, under its own path.
    std::vector<std::pair<std::string, std::string>> Commit() {
        // One (path, error) entry per save the inner engine committed; entries are rewritten in
        // place and returned in the same order.
        auto committed = inner_->CommitSaves();
        docx::DurableSaves group(docx::RealFileSystem());
        std::map<std::string, std::size_t> resultOf;  // a staged destination's entry
        for (std::size_t i = 0; i < committed.size(); ++i) {
            auto& [path, error] = committed[i];
            std::optional<Finishing> finishing = TakePending(path);
            if (!finishing) continue;
            // The caller sees the target's own path, not the work .docx, even when the save
            // failed.
            if (!finishing->filter.empty()) path = finishing->output;
            // A failed .docx save keeps the inner engine's error, and its finishing is dropped
            // unconverted.
            if (!error.empty()) continue;
            try {
                Finish(*finishing, Placer(&group));
                // Both the result and the PDF of one save point to the same entry, so a failure of
                // either when the group commits marks that save.
                resultOf[finishing->output] = i;
                if (!finishing->pdf.empty()) resultOf[finishing->pdf] = i;
            } catch (const Failure& failure) {
                // A conversion failure marks only this entry; later saves still finish.
                error = failure.description();
            }
        }
        for (auto& [destination, error] : group.Commit()) {
            auto found = resultOf.find(destination);
            // Only destinations staged here are looked up; when both files of one save fail, the
            // later error in the group's answer is kept.
            if (!error.empty() && found != resultOf.end()) {
                committed[found->second].second = error;
            }
        }
        return committed;
    }

    void Quit(bool discard) {
        {
            // Pending finishings are dropped without conversion.
            std::lock_guard lock(pendingMutex_);
            pending_.clear();
        }
        office_->Stop();
        if (discard) {
            inner_->QuitDiscardingChanges();
        } else {
            inner_->Quit();
        }
    }

private:
    void Register(const std::string& key, Finishing finishing) {
        std::lock_guard lock(pendingMutex_);
        pending_[key] = std::move(finishing);
    }

    // Removes as it returns, so each finishing is taken at most once, by Commit or by Save's
    // failure path.
    std::optional<Finishing> TakePending(const std::string& key) {
        std::lock_guard lock(pendingMutex_);
        auto found = pending_.find(key);
        if (found == pending_.end()) return std::nullopt;
        Finishing finishing = std::move(found->second);
        pending_.erase(found);
        return finishing;
    }

    static std::string What(const Finishing& finishing) {
        // Names the file for messages: the PDF when it was the only thing asked for, otherwise the
        // result with its format.
        if (finishing.filter.empty()) return "the PDF copy " + finishing.pdf;
        return finishing.output + " (" + DescriptionOf(finishing.format) + ")";
    }

    std::unique_ptr<Application> inner_;
    std::shared_ptr<Office> office_;
    ConversionSettings settings_;
    // Atomic because Save reads it without a lock while Group may set it.
    std::atomic<bool> grouped_ = false;
    std::mutex mastersMutex_;
    // By canonical path: how the master was known when looked at, and its conversion.
    std::map<std::string, std::pair<docx::MasterCache::Key, std::string>> masters_;
    std::mutex pendingMutex_;
    std::map<std::string, Finishing> pending_;
};

class ConvertingSelection : public automation::Selection {
public:
    ConvertingSelection(std::unique_ptr<automation::Selection> inner, Conversions& conversions)
        : inner_(std::move(inner)), conversions_(conversions) {}
    void InsertBreak(std::int32_t type) override { inner_->InsertBreak(type); }
    void HomeKey(std::int32_t unit) override { inner_->HomeKey(unit); }
    void EndKey(std::int32_t unit) override { inner_->EndKey(unit); }
    void GoTo(std::int32_t what, std::int32_t which, std::string& name) override {
        inner_->GoTo(what, which, name);
    }
    void MoveUp(std::int32_t unit, std::int16_t count) override { inner_->MoveUp(unit, count); }
    void MoveRight(std::int32_t unit, std::int16_t count) override {
        inner_->MoveRight(unit, count);
    }
    void MoveLeft(std::int32_t unit, std::int16_t count) override { inner_->MoveLeft(unit, count); }
    void InsertFile(const std::string& fileName, const std::string& range, bool confirmConversions,
                    bool link, bool attachment) override {
        // MasterDocx may convert and raise Failure before the inner engine is called.
        inner_->InsertFile(conversions_.MasterDocx(fileName), range, confirmConversions, link,
                           attachment);
    }
    std::unique_ptr<automation::Find> GetFind() override { return inner_->GetFind(); }
    void SetText(const std::string& text) override { inner_->SetText(text); }
    long GetEnd() override { return inner_->GetEnd(); }
    void SetRange(long start, long end) override { inner_->SetRange(start, end); }

private:
    std::unique_ptr<automation::Selection> inner_;
    Conversions& conversions_;
};

// Like ConvertingSelection, only InsertFile swaps the master for its .docx.
class ConvertingRange : public automation::Range {
public:
    ConvertingRange(std::unique_ptr<automation::Range> inner, Conversions& conversions)
        : inner_(std::move(inner)), conversions_(conversions) {}
    void InsertFile(const std::string& fileName, const std::string& range, bool confirmConversions,
                    bool link, bool attachment) override {
        inner_->InsertFile(conversions_.MasterDocx(fileName), range, confirmConversions, link,
                           attachment);
    }
    long GetStart() override { return inner_->GetStart(); }
    long GetEnd() override { return inner_->GetEnd(); }

private:
    std::unique_ptr<automation::Range> inner_;
    Conversions& conversions_;
};

class ConvertingWindow : public automation::Window {
public:
    ConvertingWindow(std::unique_ptr<automation::Window> inner, Conversions& conversions)
        : inner_(std::move(inner)), conversions_(conversions) {}
    std::unique_ptr<automation::Selection> GetSelection() override {
        auto selection = inner_->GetSelection();
        if (!selection) return nullptr;
        // The selection is wrapped so its InsertFile converts masters too; a null selection stays
        // null.
        return std::make_unique<ConvertingSelection>(std::move(selection), conversions_);
    }

private:
    std::unique_ptr<automation::Window> inner_;
    Conversions& conversions_;
};

// A document of the inner engine; for a converted target, the .docx it was converted to.
class ConvertingDocument : public Document {
public:
    ConvertingDocument(std::shared_ptr<Document> inner, Conversions& conversions,
                       ForeignFormat format, std::string converted)
        : inner_(std::move(inner)),
          conversions_(conversions),
          format_(format),
          converted_(std::move(converted)) {}
    ~ConvertingDocument() override {
        // Removes the conversion even when Close was never called.
        if (!converted_.empty()) RemoveQuietly(converted_);
    }

    std::unique_ptr<automation::Window> ActiveWindow() override {
        auto window = inner_->ActiveWindow();
        if (!window) return nullptr;
        return std::make_unique<ConvertingWindow>(std::move(window), conversions_);
    }

    void SaveAs(std::string& path) override {
        const ConversionSettings& settings = conversions_.Settings();
        // Defaults: save the .docx straight to path, nothing converted back, no PDF.
        Finishing finishing{path, path, "", format_, ""};
        if (!settings.pdfFolder.empty()) finishing.pdf = PdfPathFor(settings.pdfFolder, path);
        // A foreign target without docxResults is saved to a work .docx and converted back to its
        // format at path, e.g. for an .rtf target: source "<folder>/N.docx", filter "Rich Text
        // Format"; with docxResults it is saved as .docx at path.
        if (format_ != ForeignFormat::None && !settings.docxResults) {
            finishing.source = conversions_.GetOffice().WorkPath("docx");
            finishing.filter = FilterOf(format_);
        }
        conversions_.Save(*inner_, std::move(finishing));
    }

    long ContentEnd() override { return inner_->ContentEnd(); }
    bool BookmarkExists(const std::string& name) override { return inner_->BookmarkExists(name); }
    std::unique_ptr<automation::Range> BookmarkRange(const std::string& name) override {
        // Ranges are wrapped so that their InsertFile converts masters too.
        return Wrap(inner_->BookmarkRange(name));
    }
    void AddBookmark(const std::string& name, long start, long end) override {
        inner_->AddBookmark(name, start, end);
    }
    std::unique_ptr<automation::Range> ContentControlRange(const std::string& value,
                                                           automation::ControlKey key) override {
        return Wrap(inner_->ContentControlRange(value, key));
    }

    const std::string& Converted() const { return converted_; }

    void Close() override {
        inner_->Close();
        if (!converted_.empty()) RemoveQuietly(converted_);
        // Cleared so the destructor does not remove the file again and ConvertedPathOf answers
        // nothing after Close.
        converted_.clear();
    }

private:
    std::unique_ptr<automation::Range> Wrap(std::unique_ptr<automation::Range> range) {
        if (!range) return nullptr;
        return std::make_unique<ConvertingRange>(std::move(range), conversions_);
    }

    std::shared_ptr<Document> inner_;
    Conversions& conversions_;
    ForeignFormat format_;
    std::string converted_;
};

class ConvertingDocuments : public automation::Documents {
public:
    explicit ConvertingDocuments(Conversions& conversions) : conversions_(conversions) {}
    std::shared_ptr<Document> Open(std::string& path) override {
        // Asked of the inner engine on each open, so opening raises once the engine has quit.
        auto documents = conversions_.Inner().GetDocuments();
        if (!documents) return nullptr;
        ForeignFormat format = SniffForeignFormat(path);
        if (format == ForeignFormat::None) {
            return Wrap(documents->Open(path), format, "");
        }
        std::string converted = conversions_.DocxFor(path, format);
        // Open takes a non-const reference, so it gets a copy; converted keeps the work file's
        // name for removal.
        std::string byRef = converted;
        try {
            return Wrap(documents->Open(byRef), format, converted);
        } catch (const std::exception&) {
            // No wrapper owns the conversion when opening fails, so it is removed here.
            RemoveQuietly(converted);
            throw;
        }
    }

private:
    std::shared_ptr<Document> Wrap(std::shared_ptr<Document> inner, ForeignFormat format,
                                   std::string converted) {
        if (!inner) return nullptr;
        return std::make_shared<ConvertingDocument>(std::move(inner), conversions_, format,
                                                    std::move(converted));
    }

    Conversions& conversions_;
};

class ConvertingApplication : public Application {
public:
    ConvertingApplication(std::unique_ptr<Application> inner, std::shared_ptr<Office> office,
                          ConversionSettings settings)
        : conversions_(std::move(inner), std::move(office), std::move(settings)) {}

    std::unique_ptr<automation::Documents> GetDocuments() override {
        conversions_.Inner().GetDocuments();  // raises once the engine has quit
        return std::make_unique<ConvertingDocuments>(conversions_);
    }
    void Quit() override { conversions_.Quit(false); }
    void QuitDiscardingChanges() override { conversions_.Quit(true); }
    // A master that LibreOffice cannot convert is answered as not insertable, with the reason,
    // rather than raised.
    std::optional<std::string> CheckInsertable(const std::string& path) override {
        std::string docx;
        try {
            docx = conversions_.MasterDocx(path);
        } catch (const Failure& failure) {
            return failure.description();
        }
        // The inner engine checks the .docx that would actually be inserted.
        return conversions_.Inner().CheckInsertable(docx);
    }
    bool GroupSaves() override { return conversions_.Group(); }
    std::vector<std::pair<std::string, std::string>> CommitSaves() override {
        return conversions_.Commit();
    }

private:
    // Every wrapper holds a reference into this member, so wrappers stay valid only while the
    // application object lives.
    Conversions conversions_;
};

}  // namespace

std::optional<std::string> ConvertedPathOf(Document& document) {
    auto* converting = dynamic_cast<ConvertingDocument*>(&document);
    // Only a ConvertingDocument with a live conversion answers; any other Document, or one already
    // closed, gives nothing.
    if (converting == nullptr || converting->Converted().empty()) return std::nullopt;
    return converting->Converted();
}

std::unique_ptr<Application> MakeConvertingApplication(std::unique_ptr<Application> inner,
                                                       std::shared_ptr<Office> office,
                                                       ConversionSettings settings) {
    return std::make_unique<ConvertingApplication>(std::move(inner), std::move(office),
                                                   std::move(settings));
}

automation::BuiltinEngineMaker MakeConvertingEngine(automation::BuiltinEngineMaker inner,
                                                    ConversionSettings settings) {
    // An absent inner maker gives an absent maker.
    if (!inner) return nullptr;
    return [inner = std::move(inner), settings = std::move(settings)] {
        // Each application made gets its own Office and so its own LibreOffice; without PDF copies
        // it starts at the first WorkPath or Convert.
        auto office = std::make_shared<Office>();
        // Without LibreOffice no result would get its PDF copy: the batch is refused up front.
        if (!settings.pdfFolder.empty()) office->Start("PDF copies need");
        return MakeConvertingApplication(inner(), std::move(office), settings);
    };
}

}  // namespace tessary::convert
