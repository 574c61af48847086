#pragma once

// Scripted fakes for every port of the window's commands. A test reads like a user's
// script: queue the next answers, press the button, look at what was shown and stored.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "form/FormContext.h"
#include "form/WindowPorts.h"
#include "shell/Paths.h"

namespace tessary::test {

// The controls whose content changes raise a notification, as the real window does.
enum class FormControl { Text1, Text2, Combo1 };

class FakeForm : public FormPort {
public:
    std::string Text1() const override { return text1; }
    void SetText1(const std::string& text) override;
    std::string Text2() const override { return text2; }
    void SetText2(const std::string& text) override;

    void AddComboItem(const std::string& caption) override { comboItems.push_back(caption); }
    int ComboPosition() const override { return comboPosition; }
    std::string ComboText() const override { return comboText; }
    void SetComboText(const std::string& text) override;

    void SetProgressValue(double value) override;
    double ProgressValue() const override { return progressValue; }
    void SetProgressText(const std::string& text) override;
    std::string ProgressText() const override { return progressText; }

    int Pointer() const override { return pointer; }
    void SetPointer(int value) override;
    bool LoadCustomPointer(const std::string& imagePath) override;

    void SetCaption(const std::string& text) override { caption = text; }
    void SetListColumn(const std::string& header, int widthTwips) override;
    void ApplySkin(const std::string& skinFile) override { appliedSkins.push_back(skinFile); }
    void EndProgram() override { ended = true; }

    // Called after a content change, like the window's change notifications.
    std::function<void(FormControl)> onChange;

    std::string text1;
    std::string text2;
    std::vector<std::string> comboItems;
    int comboPosition = -1;
    std::string comboText;
    double progressValue = 0;
    std::string progressText = "Progress Bar";
    std::vector<double> progressValues;
    std::vector<std::string> progressTexts;
    int pointer = kPointerDefault;
    std::vector<int> pointers;
    std::set<std::string> loadablePointers;  // image paths that load
    std::string customPointer;
    std::string caption;
    std::string columnHeader;
    int columnWidth = 0;
    std::vector<std::string> appliedSkins;
    bool ended = false;

private:
    void Changed(FormControl control);
};

class FakeList : public ListPort {
public:
    void Append(const std::string& path) override { entries.push_back(path); }
    int Count() const override { return static_cast<int>(entries.size()); }
    std::string EntryAt(int position) const override;
    void SetEntryText(int position, const std::string& text) override;
    void RemoveAt(int position) override;
    void Clear() override;
    int SelectedPosition() const override { return selected; }
    void Select(int position) override;
    void EnsureVisible(int position) override { madeVisible.push_back(position); }
    // Rows of rowHeight pixels from y = 0; below the last entry is the empty area.
    int HitTest(int x, int y) const override;
    int Pointer() const override { return pointer; }
    void SetPointer(int value) override { pointer = value; }
    bool LoadCustomPointer(const std::string& imagePath) override;

    std::vector<std::string> entries;
    int selected = 0;
    std::vector<int> madeVisible;
    int rowHeight = 20;
    int pointer = kPointerDefault;
    std::set<std::string> loadablePointers;
    std::string customPointer;
};

struct ShownMessage {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
};

class ScriptedMessages : public MessageBoxPort {
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons, MessageIcon icon) override;
    void QueueAnswer(MessageAnswer answer) { answers.push_back(answer); }
    std::vector<std::string> Texts() const;
    // The "Application Error" reports only.
    std::vector<ShownMessage> Reports() const;

    std::vector<ShownMessage> shown;
    // Answers for Yes/No boxes, in order; an empty queue answers No. OK boxes answer Ok.
    std::deque<MessageAnswer> answers;
    std::function<void(const ShownMessage&)> onShow;
};

struct AskedInput {
    std::string prompt;
    std::string title;
    std::string preset;
};

class ScriptedInput : public InputBoxPort {
public:
    std::optional<std::string> AskInput(const std::string& prompt, const std::string& title,
                                        const std::string& preset) override;
    void QueueAnswer(std::string answer) { answers.emplace_back(std::move(answer)); }
    void QueueCancel() { answers.emplace_back(std::nullopt); }

    std::vector<AskedInput> asked;
    // An empty queue raises a failure, so a test never loops on a prompt it did not script.
    std::deque<std::optional<std::string>> answers;
};

class ScriptedFiles : public FileDialogPort {
public:
    // Returns the next scripted raw text ("" when none is queued); raises the buffer
    // failure 20476 when the text does not fit the request's buffer.
    std::string ShowOpen(const FileDialogRequest& request) override;
    void QueueResult(std::string raw) { results.push_back(std::move(raw)); }

    std::vector<FileDialogRequest> requests;
    std::deque<std::string> results;
};

struct PickRequest {
    std::string prompt;
    std::string startFolder;
};

class ScriptedFolders : public FolderPickerPort {
public:
    std::string PickFolder(const std::string& prompt, const std::string& startFolder) override;
    void QueueResult(std::string folder) { results.push_back(std::move(folder)); }

    std::vector<PickRequest> requests;
    std::deque<std::string> results;  // an empty queue answers "" (cancel)
    std::function<void()> onPick;     // runs before the answer, e.g. to look at the store
};

class FakeDesktop : public DesktopPort {
public:
    void OpenFolder(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> opened;
};

class CountingPump : public EventPump {
public:
    void Yield() override;
    int count = 0;
    // Runs on every yield with the yield's number (1 for the first).
    std::function<void(int)> onYield;
};

// Settings kept in memory; key names compared without regard to case, as the registry does.
class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& key, const std::string& defaultValue) override;
    void SaveSetting(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const;
    std::string Value(const std::string& key) const;

    std::map<std::string, std::string> values;  // lower-case keys
    std::vector<std::pair<std::string, std::string>> writes;
};

// The real file system, except that the listed folders fail their sub-folder enumeration
// with the given failure number (70 access denied by default).
class ScriptedFolderLookup : public FolderLookup {
public:
    int Attributes(const std::string& folder) override;
    bool IsRoot(const std::string& folder) override;
    std::vector<std::string> SubFolderNames(const std::string& folder) override;

    std::map<std::string, int> failing;     // folder path (as walked) -> failure number
    std::map<std::string, int> attributes;  // overrides of the real attribute value
    std::vector<std::string> enumerated;
};

// Every fake of the window in one place, the ports over them and the commands' context.
struct ScriptedWindow {
    WindowPorts Ports() { return Ports(settings); }
    // The ports with another settings store, e.g. one that fails.
    WindowPorts Ports(SettingsStore& store);
    FormContext Context(const std::string& programFolder = "");

    FakeForm form;
    FakeList list;
    ScriptedMessages messages;
    ScriptedInput input;
    ScriptedFiles files;
    ScriptedFolders folders;
    FakeDesktop desktop;
    CountingPump pump;
    MemorySettingsStore settings;
    ScriptedFolderLookup lookup;
};

}  // namespace tessary::test
