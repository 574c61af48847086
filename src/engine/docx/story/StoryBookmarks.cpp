#include "engine/docx/story/StoryBookmarks.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/docx/story/StoryEdit.h"
#include "engine/docx/story/StoryNodes.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

pugi::xml_node Named(pugi::xml_node body, const char* element, const char* attribute,
                     std::string_view value, bool ignoreCase) {
    return body.find_node([&](pugi::xml_node node) {
        if (std::string_view(node.name()) != element) return false;
        const std::string_view actual = node.attribute(attribute).value();
        return ignoreCase ? SameName(actual, value) : actual == value;
    });
}

// A bookmark that ends where a paragraph begins holds the mark before it, but the master
// goes in place of what comes before that mark: the paragraphs it held give way to the
// master's without the next one joining its last. (One that ends after a table, leaving it,
// holds the whole table.)
long EndBeforeLastMark(const StoryMap& map, long from, long to) {
    if (to <= from || map.ParagraphAt(to).start != to) return to;
    const pugi::xml_node before = map.ParagraphAt(to - 1).node;
    const pugi::xml_node after = map.ParagraphAt(to).node;
    for (pugi::xml_node node = before.parent().parent(); node; node = node.parent()) {
        if (node == after.parent()) return to;
    }
    return to - 1;
}

}  // namespace

std::optional<BookmarkPlace> FindBookmark(const StoryMap& map, pugi::xml_node body,
                                          const std::string& name) {
    BookmarkPlace place;
    place.start = Named(body, "w:bookmarkStart", "w:name", name, true);
    if (!place.start) return std::nullopt;
    place.end = Named(body, "w:bookmarkEnd", "w:id", place.start.attribute("w:id").value(), false);
    if (!place.end) return std::nullopt;  // Word drops a start without its end
    if (!InMainStory(place.start, body) || !InMainStory(place.end, body)) {
        throw Failure("bookmark " + name +
                      " is in a text box, outside the main text, where the built-in engine "
                      "does not insert");
    }
    place.from = PositionBefore(map, place.start);
    place.to = std::max(place.from, PositionBefore(map, place.end));
    place.to = EndBeforeLastMark(map, place.from, place.to);
    if (!CanDeleteRange(map, place.from, place.to)) {
        throw Failure("bookmark " + name +
                      " begins in one table cell and ends outside it, which the built-in engine "
                      "cannot replace");
    }
    return place;
}

}  // namespace tessary::docx
