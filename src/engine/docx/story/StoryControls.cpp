/*
 * Finds a content control of the main story by its tag, falling back to its alias, checks that it
 * holds content rather than a value or table rows, and fills it with the blocks of a fragment.
 * FindControl returns the control, whether it sits inside a paragraph, and its range of positions;
 * FillControl takes that place and fills the content according to inParagraph. A control inside a
 * paragraph takes the children of a single paragraph, while a block-level control takes whole
 * blocks. After filling, the placeholder flag and data bindings are dropped so Word neither shows
 * the placeholder nor brings back the bound value.
 */
#include "engine/docx/story/StoryControls.h"

#include <string_view>
#include <vector>

#include "engine/docx/story/StoryEdit.h"
#include "engine/docx/story/StoryInsert.h"
#include "engine/docx/story/StoryNodes.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

bool HasProperty(pugi::xml_node control, const char* property, const std::string& value) {
    // Only w:sdt elements count; a missing property gives an empty value, compared like any other.
    if (std::string_view(control.name()) != "w:sdt") return false;
    return control.child("w:sdtPr").child(property).attribute("w:val").value() == value;
}

bool IsInParagraph(pugi::xml_node control, pugi::xml_node body) {
    // Climbing stops at the body, so a w:p above it does not make the control inline.
    for (pugi::xml_node node = control.parent(); node && node != body; node = node.parent()) {
        if (std::string_view(node.name()) == "w:p") return true;
    }
    return false;
}

// Controls that hold a value or a choice, or table rows or cells, rather than content.
void RequireContentControl(pugi::xml_node control, const std::string& tag) {
    // Each property child that marks a value kind, with the words naming it in the message.
    static const char* const kValueKinds[][2] = {
        {"w:picture", "a picture"},          {"w:date", "a date"},
        {"w:dropDownList", "a list choice"}, {"w:comboBox", "a list choice"},
        {"w14:checkbox", "a check box"},     {"w15:repeatingSection", "repeated sections"},
    };
    const pugi::xml_node properties = control.child("w:sdtPr");
    for (const auto& [kind, what] : kValueKinds) {
        if (properties.child(kind)) {
            throw Failure("content control " + tag + " holds " + what +
                          ", not text that a document could take the place of");
        }
    }
    const std::string_view parent = control.parent().name();
    // A parent table or row means the control wraps rows or cells.
    if (parent == "w:tbl" || parent == "w:tr") {
        throw Failure("content control " + tag +
                      " holds table rows or cells, not text that a document could take the "
                      "place of");
    }
}

std::vector<pugi::xml_node> BlocksOf(pugi::xml_node fragment) {
    std::vector<pugi::xml_node> blocks;
    // Text and comment nodes between blocks are ignored.
    for (pugi::xml_node child : fragment.children()) {
        if (child.type() == pugi::node_element) blocks.push_back(child);
    }
    return blocks;
}

// What the old content alone made true goes with it: the placeholder is no longer shown,
// and a binding would bring the bound value back over the new content when Word opens it.
void ForgetOldContent(pugi::xml_node properties) {
    properties.remove_child("w:showingPlcHdr");
    properties.remove_child("w:dataBinding");
    properties.remove_child("w15:dataBinding");
}

}  // namespace

std::optional<ControlPlace> FindControl(const StoryMap& map, pugi::xml_node body,
                                        const std::string& tag) {
    ControlPlace place;
    place.control =
        FirstInStory(body, [&](pugi::xml_node n) { return HasProperty(n, "w:tag", tag); });
    // A tag match anywhere in the story wins over an alias match that comes earlier.
    if (!place.control) {
        place.control =
            FirstInStory(body, [&](pugi::xml_node n) { return HasProperty(n, "w:alias", tag); });
    }
    if (!place.control) return std::nullopt;
    RequireContentControl(place.control, tag);
    place.inParagraph = IsInParagraph(place.control, body);
    place.from = PositionBefore(map, place.control.child("w:sdtContent"));
    place.to = PositionAfter(map, place.control);
    // A block-level control's range stops one short of the position after it, e.g. from 10 and to
    // 15 becomes 10..14; an empty range is left as it is.
    if (!place.inParagraph && place.to > place.from) --place.to;
    // Keeps the range from ever being inverted.
    if (place.to < place.from) place.to = place.from;
    return place;
}

void FillControl(const ControlPlace& place, pugi::xml_node fragment, const std::string& tag) {
    // Blocks are listed after PrepareFragment so they reflect its changes.
    PrepareFragment(fragment);
    const std::vector<pugi::xml_node> blocks = BlocksOf(fragment);
    const bool oneParagraph =
        blocks.size() == 1 && std::string_view(blocks.front().name()) == "w:p";
    // An empty fragment is allowed in a paragraph and leaves the control empty.
    if (place.inParagraph && !blocks.empty() && !oneParagraph) {
        throw Failure("content control " + tag +
                      " lies within a paragraph and takes a master of one paragraph only; "
                      "this master has " +
                      std::to_string(blocks.size()) + " paragraphs and tables");
    }
    pugi::xml_node control = place.control;
    pugi::xml_node content = control.child("w:sdtContent");
    // A control without content gets an element to fill.
    if (!content) content = control.append_child("w:sdtContent");
    RemoveContent(content);
    if (place.inParagraph) {
        // With no blocks the paragraph is null, its first child is null, and the loop copies
        // nothing.
        const pugi::xml_node paragraph = blocks.empty() ? pugi::xml_node() : blocks.front();
        // Children that IsPropertyChild accepts are left out; only the paragraph's other children
        // go into the inline control.
        for (pugi::xml_node child = paragraph.first_child(); child; child = child.next_sibling())
            if (!IsPropertyChild(child)) content.append_copy(child);
    } else {
        for (pugi::xml_node block : blocks) content.append_copy(block);
        // A block-level control is never left without a block; it gets one empty paragraph.
        if (blocks.empty()) content.append_child("w:p");
    }
    // Done after filling, whatever the fragment held.
    ForgetOldContent(control.child("w:sdtPr"));
}

}  // namespace tessary::docx
