/*
 * Keeps the shipped samples in the program's settings and brings them into the document list.
 * RecordSampleSnapshot lists the Samples folder, joins the paths with "|", scrambles them with the
 * fixed key and stores the result under Snapshot. LoadSampleDocuments reads that setting back,
 * unscrambles it and splits it at each bar. It appends each recorded file that still exists and is
 * not yet listed, then asks whether to open the folder. Scrambling and unscrambling yield to the
 * context's event pump once per character.
 */
#include "doclist/Samples.h"

#include <stdexcept>
#include <vector>

#include "doclist/DocumentList.h"

namespace tessary {
namespace {

const char* const kOpenSamplesQuestion =
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?";

// Each code 1..255 as one character (two UTF-8 bytes from 128 on).
void AppendCode(std::string& out, int code) {
    // A code of 200 becomes the two bytes 0xC3 0x88.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The codes of a text of characters U+0001..U+00FF; a character beyond counts as "?".
std::vector<int> Codes(const std::string& text) {
    std::vector<int> codes;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            codes.push_back(byte);
        } else if ((byte & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // ScrambleText never produces a code above 0xFF, so any such code counts as '?'.
            int code = ((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
            codes.push_back(code <= 0xFF ? code : '?');
        } else if ((byte & 0xC0) != 0x80) {
            codes.push_back('?');
        }
    }
    return codes;
}

int KeyCode(const std::string& key, size_t index) {
    if (key.empty()) throw Failure("Invalid procedure call or argument", kFailureGeneric);
    // An empty key throws instead of dividing by zero, and the index wraps: index 9 of an
    // eight-character key reads its second character.
    return static_cast<unsigned char>(key[index % key.size()]);
}

std::vector<std::string> SplitAtBar(const std::string& plain) {
    std::vector<std::string> parts;
    if (plain.empty()) return parts;
    size_t start = 0;
    for (size_t bar = plain.find('|'); bar != std::string::npos; bar = plain.find('|', start)) {
        parts.push_back(plain.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(plain.substr(start));
    return parts;
}

}  // namespace

std::string ScrambleText(const std::string& text, const std::string& key, EventPump& pump) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Sums of 256..510 wrap to 1..255: a byte of 255 with a key code of 200 gives 455, which
        // is stored as 200.
        int sum = static_cast<unsigned char>(text[i]) + KeyCode(key, i);
        AppendCode(out, sum > 255 ? sum - 255 : sum);
        pump.Yield();
    }
    return out;
}

std::string UnscrambleText(const std::string& text, const std::string& key, EventPump& pump) {
    std::string out;
    std::vector<int> codes = Codes(text);
    for (size_t i = 0; i < codes.size(); ++i) {
        int difference = codes[i] - KeyCode(key, i);
        // Reverses the wrap: 200 minus 200 is 0, which is below 1, so 255 comes back. Every result
        // lies in 1..255.
        out += static_cast<char>(difference < 1 ? difference + 255 : difference);
        pump.Yield();
    }
    return out;
}

std::string SamplesFolder(const ListContext& context) {
    return context.programFolder + kPathSeparator + "Samples";
}

std::string SampleMaster(const ListContext& context) {
    return context.programFolder + kPathSeparator + "Samples2" + kPathSeparator + "insert_this.doc";
}

void RecordSampleSnapshot(ListContext& context) {
    std::string folder = SamplesFolder(context);
    std::vector<std::string> names;
    if (IsFolder(folder)) names = ListFilesInFolder(folder, "*.*");
    std::string plain;
    for (const std::string& name : names) plain += folder + kPathSeparator + name + "|";
    if (!plain.empty()) plain.pop_back();
    context.settings.SaveSetting("Snapshot", ScrambleText(plain, kSnapshotKey, context.pump));
}

void LoadSampleDocuments(ListContext& context) {
    // A missing setting yields the default text, which is unscrambled and checked like a stored
    // record. Whatever it turns into is appended only if a file of that path exists.
    std::string stored = context.settings.GetSetting("Snapshot", "False");
    std::string plain = UnscrambleText(stored, kSnapshotKey, context.pump);
    for (const std::string& part : SplitAtBar(plain)) {
        if (FileExists(part) && !ListContainsPath(context.list, part)) context.list.Append(part);
    }
    // The question is asked whether or not any file was appended.
    MessageAnswer answer = context.messages.ShowMessage(kOpenSamplesQuestion, context.title,
                                                        MessageButtons::YesNo, MessageIcon::None);
    if (answer == MessageAnswer::Yes) {
        context.desktop.OpenFolder(SamplesFolder(context) + kPathSeparator);
    }
}

void PushButton5_Click(ListContext& context) {
    Guard guard(context.messages, FormLocation("PushButton5_Click"));
    // The master path goes to the form only after the samples were loaded.
    guard.Step(100, [&] { LoadSampleDocuments(context); });
    guard.Step(110, [&] { context.form.SetText1(SampleMaster(context)); });
}

}  // namespace tessary
