/*
 * Builds and reads back the record of the sample documents. The Samples folder's file paths are
 * joined with "|" and scrambled byte by byte with a repeating key, and reading a record
 * unscrambles it and splits it at each bar. ScrambleText writes each shifted byte as one character
 * U+0001..U+00FF through AppendCode, and UnscrambleText first turns such a text back into codes
 * with Codes, so a record survives being stored as text. Both call the yield callback once per
 * character.
 */
#include "doclist/SampleRecord.h"

#include "shell/Failure.h"
#include "shell/Paths.h"

namespace tessary {
namespace {

// Each code 1..255 as one character (two UTF-8 bytes from 128 on).
void AppendCode(std::string& out, int code) {
    // A code of 200 becomes 0xC3 0x88: the top two bits go into the lead byte, the low six bits
    // into the continuation byte.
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
    // The key repeats, so index 9 of an eight-character key reads its second character.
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

std::string ScrambleText(const std::string& text, const std::string& key, const Yield& yield) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The sum runs up to 510, and 256..510 wrap to 1..255: a byte of 255 with a key code of
        // 200 gives 455, which is stored as 200.
        int sum = static_cast<unsigned char>(text[i]) + KeyCode(key, i);
        AppendCode(out, sum > 255 ? sum - 255 : sum);
        yield();
    }
    return out;
}

std::string UnscrambleText(const std::string& text, const std::string& key, const Yield& yield) {
    std::string out;
    std::vector<int> codes = Codes(text);
    for (size_t i = 0; i < codes.size(); ++i) {
        int difference = codes[i] - KeyCode(key, i);
        out += static_cast<char>(difference < 1 ? difference + 255 : difference);
        yield();
    }
    return out;
}

std::string SamplesFolder(const std::string& programFolder) {
    return programFolder + kPathSeparator + "Samples";
}

std::string SampleMaster(const std::string& programFolder) {
    return programFolder + kPathSeparator + "Samples2" + kPathSeparator + "insert_this.doc";
}

std::string MakeSampleRecord(const std::string& programFolder, const Yield& yield) {
    std::string folder = SamplesFolder(programFolder);
    std::vector<std::string> names;
    if (IsFolder(folder)) names = ListFilesInFolder(folder, "*.*");
    std::string plain;
    for (const std::string& name : names) {
        plain += folder;
        plain += kPathSeparator;
        plain += name;
        plain += '|';
    }
    if (!plain.empty()) plain.pop_back();
    return ScrambleText(plain, kSnapshotKey, yield);
}

std::vector<std::string> RecordedSamplePaths(const std::string& record, const Yield& yield) {
    return SplitAtBar(UnscrambleText(record, kSnapshotKey, yield));
}

}  // namespace tessary
