// The folder walk of a dropped folder, run without a window: the walk's reports go to
// stderr, its yields do nothing and the files it lists are collected.

#include "doclist/FolderWalk.h"

#include <iostream>

#include "cli/Targets.h"

namespace tessary::cli {

namespace {

// Writes each walk message to stderr and always answers Ok, so the walk never waits for a reply.
class StderrMessages : public MessageBoxPort {
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons,
                              MessageIcon) override {
        // Only the text before the first carriage return is shown; with none, find gives npos and
        // substr keeps the whole text.
        std::cerr << "warning: " << text.substr(0, text.find('\r')) << '\n';
        return MessageAnswer::Ok;
    }
};

// Yield returns at once, since no window events need handling between steps.
class NoPump : public EventPump {
public:
    void Yield() override {}
};

// Keeps appended paths in order; every other list feature reports nothing or is ignored.
class CollectingList : public ListPort {
public:
    std::vector<std::string> paths;

    void Append(const std::string& path) override { paths.push_back(path); }
    int Count() const override { return static_cast<int>(paths.size()); }
    // Positions are 1-based: EntryAt(1) is paths[0], and at() throws std::out_of_range outside
    // 1..Count().
    std::string EntryAt(int position) const override { return paths.at(position - 1); }
    // Edits and removals are ignored, so the paths only grow until Clear.
    void SetEntryText(int, const std::string&) override {}
    void RemoveAt(int) override {}
    void Clear() override { paths.clear(); }
    int SelectedPosition() const override { return 0; }
    void Select(int) override {}
    void EnsureVisible(int) override {}
    int HitTest(int, int) const override { return 0; }
    int Pointer() const override { return kPointerDefault; }
    void SetPointer(int) override {}
    bool LoadCustomPointer(const std::string&) override { return false; }
};

// The walk asks nothing of the window's other controls and dialogs.
class NoForm : public FormPort {
public:
    std::string Text1() const override { return ""; }
    void SetText1(const std::string&) override {}
    std::string Text2() const override { return ""; }
    void SetText2(const std::string&) override {}
    void AddComboItem(const std::string&) override {}
    // -1 reports that no combo item is chosen.
    int ComboPosition() const override { return -1; }
    std::string ComboText() const override { return ""; }
    void SetComboText(const std::string&) override {}
    void SetProgressValue(double) override {}
    double ProgressValue() const override { return 0; }
    void SetProgressText(const std::string&) override {}
    std::string ProgressText() const override { return ""; }
    int Pointer() const override { return kPointerDefault; }
    void SetPointer(int) override {}
    bool LoadCustomPointer(const std::string&) override { return false; }
    void SetCaption(const std::string&) override {}
    void SetListColumn(const std::string&, int) override {}
    void ApplySkin(const std::string&) override {}
    void EndProgram() override {}
};

// One object answers for all five ports: input and pickers return nothing or empty text, and
// settings return the given default without storing anything.
class NoDialogs : public InputBoxPort,
                  public FileDialogPort,
                  public FolderPickerPort,
                  public DesktopPort,
                  public SettingsStore {
public:
    std::optional<std::string> AskInput(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::string ShowOpen(const FileDialogRequest&) override { return ""; }
    std::string PickFolder(const std::string&, const std::string&) override { return ""; }
    void OpenFolder(const std::string&) override {}
    std::string GetSetting(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    void SaveSetting(const std::string&, const std::string&) override {}
};

// The context holds the members declared before it, which are built first in declaration order, so
// they must stay ahead of it.
struct Headless {
    StderrMessages messages;
    NoPump pump;
    CollectingList list;
    NoForm form;
    NoDialogs dialogs;
    // The single dialogs object fills every dialog, desktop and settings slot of the context.
    ListContext context{list,
                        form,
                        messages,
                        dialogs,
                        dialogs,
                        dialogs,
                        dialogs,
                        pump,
                        dialogs,
                        SystemFolderLookup(),
                        "tessary-insert",
                        ""};
};

}  // namespace

// The collection starts with the given folder and the walk extends it; warnings about folders go
// to stderr.
std::vector<std::string> WalkFolderTree(const std::string& folder) {
    Headless headless;
    FolderCollection folders{WalkedFolder(folder)};
    GetSubDirectories2016(folders, true, headless.context);
    return folders;
}

// The paths are moved out because headless, and its list, end on return.
std::vector<std::string> ListedFilesIn(const std::string& folder, const std::string& pattern) {
    Headless headless;
    AppendFolderFiles({folder}, pattern, headless.context, PlainSteps());
    return std::move(headless.list.paths);
}

}  // namespace tessary::cli
