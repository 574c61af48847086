/*
 * Implements the scripted fakes of the window's ports: each records what it was asked, then
 * answers from a queue the test filled in advance, or gives a fixed default once that queue is
 * empty. The form calls onChange only when a text really changes, the list checks 1-based
 * positions the way the real control does, and the settings store folds keys to lower case on
 * every read and write. ScriptedWindow bundles the fakes into WindowPorts and a FormContext for
 * the commands under test.
 */
#include "support/ScriptedPorts.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "shell/Failure.h"

namespace tessary::test {
namespace {

// Goes through unsigned char because std::tolower is undefined for negative char values; keys that
// differ only in ASCII case fold to the same text.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Lets a folder written with or without closing separators find the same map entry; a path of one
// character, such as a lone separator, is kept as it is.
std::string WithoutClosingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
    return folder;
}

// Positions are 1-based, so anything outside 1..count, including every position on an empty list,
// raises failure 35600.
void CheckPosition(int position, int count) {
    if (position < 1 || position > count) throw Failure("Index out of bounds", 35600);
}

}  // namespace

void FakeForm::SetText1(const std::string& text) {
    // Setting the same text again sends no notification, so a handler that writes back the current
    // text returns here at once.
    if (text == text1) return;
    text1 = text;
    Changed(FormControl::Text1);
}

void FakeForm::SetText2(const std::string& text) {
    if (text == text2) return;
    text2 = text;
    Changed(FormControl::Text2);
}

void FakeForm::SetComboText(const std::string& text) {
    // The position is updated on every call, even when the text is unchanged: -1 if no item
    // matches, otherwise the 0-based index of the first match, e.g. "b" in {"a","b"} gives 1.
    auto found = std::find(comboItems.begin(), comboItems.end(), text);
    comboPosition = found == comboItems.end() ? -1 : static_cast<int>(found - comboItems.begin());
    if (text == comboText) return;
    comboText = text;
    Changed(FormControl::Combo1);
}

void FakeForm::SetProgressValue(double value) {
    progressValue = value;
    progressValues.push_back(value);
}

void FakeForm::SetProgressText(const std::string& text) {
    progressText = text;
    progressTexts.push_back(text);
}

void FakeForm::SetPointer(int value) {
    pointer = value;
    pointers.push_back(value);
}

bool FakeForm::LoadCustomPointer(const std::string& imagePath) {
    if (!loadablePointers.contains(imagePath)) return false;
    customPointer = imagePath;
    return true;
}

void FakeForm::SetListColumn(const std::string& header, int widthTwips) {
    columnHeader = header;
    columnWidth = widthTwips;
}

void FakeForm::Changed(FormControl control) {
    if (onChange) onChange(control);
}

std::string FakeList::EntryAt(int position) const {
    CheckPosition(position, Count());
    return entries[static_cast<size_t>(position - 1)];
}

void FakeList::SetEntryText(int position, const std::string& text) {
    CheckPosition(position, Count());
    entries[static_cast<size_t>(position - 1)] = text;
}

void FakeList::RemoveAt(int position) {
    CheckPosition(position, Count());
    entries.erase(entries.begin() + (position - 1));
    // Keeps the selection inside the shorter list: removing the selected last row moves it to the
    // new last row, and emptying the list sets it to 0.
    if (selected > Count()) selected = Count();
}

void FakeList::Clear() {
    entries.clear();
    selected = 0;
}

void FakeList::Select(int position) {
    CheckPosition(position, Count());
    selected = position;
}

int FakeList::HitTest(int /*x*/, int y) const {
    // With rowHeight 20, y 0 to 19 is row 1 and y 45 is row 3; a negative y, or a row past the
    // last entry, is the empty area and gives 0.
    if (y < 0) return 0;
    int row = y / rowHeight + 1;
    return row <= Count() ? row : 0;
}

bool FakeList::LoadCustomPointer(const std::string& imagePath) {
    if (!loadablePointers.contains(imagePath)) return false;
    customPointer = imagePath;
    return true;
}

MessageAnswer ScriptedMessages::ShowMessage(const std::string& text, const std::string& title,
                                            MessageButtons buttons, MessageIcon icon) {
    shown.push_back({text, title, buttons, icon});
    if (onShow) onShow(shown.back());
    // OK boxes never use up a queued answer; only the other button sets take one.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) return MessageAnswer::No;
    MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedMessages::Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
}

std::vector<ShownMessage> ScriptedMessages::Reports() const {
    std::vector<ShownMessage> reports;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(reports),
                 [](const ShownMessage& m) { return m.title == "Application Error"; });
    return reports;
}

std::optional<std::string> ScriptedInput::AskInput(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& preset) {
    asked.push_back({prompt, title, preset});
    if (answers.empty()) throw std::logic_error("unscripted input box: " + prompt);
    // A queued nullopt comes back as a cancelled input box.
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string ScriptedFiles::ShowOpen(const FileDialogRequest& request) {
    requests.push_back(request);
    if (results.empty()) return "";
    std::string raw = results.front();
    results.pop_front();
    // The result is taken off the queue before the size check, so an oversized result is used up
    // by the failure and the next call gets the one after it.
    if (static_cast<long>(raw.size()) > request.bufferSize) {
        throw Failure("The FileName buffer is too small to store the selected file name(s).",
                      kFailureBufferTooSmall);
    }
    return raw;
}

std::string ScriptedFolders::PickFolder(const std::string& prompt, const std::string& startFolder) {
    requests.push_back({prompt, startFolder});
    // onPick runs after the request is logged but before the queue is read, so it can still queue
    // the answer for this same pick.
    if (onPick) onPick();
    if (results.empty()) return "";
    std::string folder = results.front();
    results.pop_front();
    return folder;
}

void CountingPump::Yield() {
    ++count;
    if (onYield) onYield(count);
}

std::string MemorySettingsStore::GetSetting(const std::string& key,
                                            const std::string& defaultValue) {
    // Keys are folded on lookup just as on save, so "Path" and "PATH" read the same value, while
    // writes keeps each key as the caller spelled it.
    auto found = values.find(Lower(key));
    return found == values.end() ? defaultValue : found->second;
}

void MemorySettingsStore::SaveSetting(const std::string& key, const std::string& value) {
    values[Lower(key)] = value;
    writes.emplace_back(key, value);
}

bool MemorySettingsStore::Has(const std::string& key) const { return values.contains(Lower(key)); }

std::string MemorySettingsStore::Value(const std::string& key) const {
    auto found = values.find(Lower(key));
    return found == values.end() ? std::string() : found->second;
}

int ScriptedFolderLookup::Attributes(const std::string& folder) {
    auto overridden = attributes.find(WithoutClosingSeparator(folder));
    if (overridden != attributes.end()) return overridden->second;
    return SystemFolderLookup().Attributes(folder);
}

bool ScriptedFolderLookup::IsRoot(const std::string& folder) {
    return SystemFolderLookup().IsRoot(folder);
}

std::vector<std::string> ScriptedFolderLookup::SubFolderNames(const std::string& folder) {
    enumerated.push_back(folder);
    // The folder is logged as enumerated even when its scripted failure is then raised.
    auto failure = failing.find(WithoutClosingSeparator(folder));
    if (failure != failing.end()) throw Failure("Permission denied", failure->second);
    return SystemFolderLookup().SubFolderNames(folder);
}

WindowPorts ScriptedWindow::Ports(SettingsStore& store) {
    return WindowPorts{form, list, messages, input, files, folders, desktop, pump, store};
}

FormContext ScriptedWindow::Context(const std::string& programFolder) {
    // Ports() passes the window's own settings member, so anything the commands save through this
    // context lands there.
    return FormContext{Ports(), lookup, "Tessary", programFolder};
}

}  // namespace tessary::test
