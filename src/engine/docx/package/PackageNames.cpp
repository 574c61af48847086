/*
 * Turns relationship targets into part names and back, treating names as slash-separated segments.
 * ResolvePartTarget strips the fragment, percent-decodes the target, prefixes the source part's
 * folder and resolves "." and "..". RelativeTarget goes the other way, from a part name to a
 * target relative to the source part's folder. PartKey folds case for comparisons, and
 * NumberedName builds numbered variants of a part name.
 */
#include "engine/docx/package/PackageNames.h"

#include <cctype>
#include <vector>

namespace tessary::docx {
namespace {

// Splits on every '/' and keeps empty segments: "a//b/" gives "a", "", "b", "". Because the loop
// runs while start is at most the length, "" gives one empty segment.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' counts only when two more characters follow it and both are hex digits. So "%41"
        // becomes 'A', while "%4" at the end or "%zz" is copied as is.
        int high = i + 2 < text.size() && text[i] == '%' ? HexValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Join(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& segment : segments) out += (out.empty() ? "" : "/") + segment;
    return out;
}

// Drops empty and "." segments, and lets ".." remove the segment before it. A ".." with nothing
// left to remove is dropped, so "a/../../b" gives just "b".
std::vector<std::string> Normalized(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& segment : Segments(path)) {
        if (segment == "..") {
            if (!out.empty()) out.pop_back();
        } else if (!segment.empty() && segment != ".") {
            out.push_back(segment);
        }
    }
    return out;
}

}  // namespace

std::string PartKey(const std::string& partName) {
    std::string key = partName;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::string PartFolder(const std::string& partName) {
    const auto slash = partName.find_last_of('/');
    return slash == std::string::npos ? "" : partName.substr(0, slash + 1);
}

std::string ResolvePartTarget(const std::string& sourcePart, const std::string& target) {
    // Everything from '#' on is a fragment and is dropped. A leading "/" makes the target
    // package-absolute; the empty first segment it yields is dropped by Normalized. Example: from
    // "word/document.xml", "../customXml/item1.xml" resolves to "customXml/item1.xml".
    std::string path = PercentDecode(target.substr(0, target.find('#')));
    if (!path.empty() && path[0] != '/') path = PartFolder(sourcePart) + path;
    return Join(Normalized(path));
}

std::string RelativeTarget(const std::string& sourcePart, const std::string& partName) {
    std::vector<std::string> from = Normalized(PartFolder(sourcePart));
    std::vector<std::string> to = Normalized(partName);
    std::size_t common = 0;
    // The test common + 1 < to.size() keeps partName's last segment, its file name, out of the
    // shared prefix. Example: from "word/document.xml" to "word/media/image1.png", from is
    // ["word"], common becomes 1 and the result is "media/image1.png". To "customXml/item1.xml"
    // the result is "../customXml/item1.xml".
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) {
        ++common;
    }
    std::vector<std::string> relative(from.size() - common, "..");
    relative.insert(relative.end(), to.begin() + static_cast<long>(common), to.end());
    return Join(relative);
}

std::string NumberedName(const std::string& desired, int number) {
    const std::size_t slash = desired.find_last_of('/');
    std::size_t dot = desired.find_last_of('.');
    // A dot that appears only in a folder, as in "a.b/c", is not an extension, so the number goes
    // at the very end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        dot = desired.size();
    }
    std::size_t stemEnd = dot;
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Trailing digits are stripped only within the file name. So "word/media/image.png" with 3
    // gives "word/media/image3.png", and "word/12" gives "word/3".
    while (stemEnd > nameStart && std::isdigit(static_cast<unsigned char>(desired[stemEnd - 1]))) {
        --stemEnd;
    }
    return desired.substr(0, stemEnd) + std::to_string(number) + desired.substr(dot);
}

}  // namespace tessary::docx
