/*
 * XML helpers for editing WordprocessingML in place: classifying elements, reading on/off
 * properties, decoding UTF-8 and splitting the tree at a point. SplitText cuts one text element in
 * two; SplitUpTo then climbs to a given ancestor, splitting each element on the way with
 * ShallowCopyAfter and MoveChildren, so the point ends up between two children of that ancestor.
 * Copies keep attributes and leading properties but drop ids that must stay unique.
 */
#include "engine/docx/story/StoryXml.h"

#include <cstring>
#include <string>

#include "engine/docx/SchemaOrder.h"

namespace tessary::docx {
namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Property children don't count, so a point after only w:pPr or w:rPr needs no split.
bool HasContentBefore(pugi::xml_node parent, pugi::xml_node next) {
    for (pugi::xml_node child = parent.first_child(); child && child != next;
         child = child.next_sibling()) {
        if (!IsPropertyChild(child)) return true;
    }
    return false;
}

// The point moved back over the range starts right before it.
XmlPoint BeforeRangeStarts(XmlPoint point) {
    pugi::xml_node previous =
        point.next ? point.next.previous_sibling() : point.parent.last_child();
    // Range starts right before the point go to the far side with the content they open: with [r1,
    // bookmarkStart, r2] and next at r2, next becomes the bookmark.
    for (; previous && IsRangeStart(previous); previous = previous.previous_sibling())
        point.next = previous;
    return point;
}

// Ids that must stay unique go with the original element only.
void DropIdentity(pugi::xml_node copy) {
    copy.remove_attribute("w14:paraId");
    copy.remove_attribute("w14:textId");
    copy.child("w:sdtPr").remove_child("w:id");
}

}  // namespace

pugi::xml_node ShallowCopyAfter(pugi::xml_node element) {
    pugi::xml_node copy = element.parent().insert_child_after(element.name(), element);
    for (pugi::xml_attribute attribute : element.attributes()) copy.append_copy(attribute);
    // Only the leading property elements are the element's own; a stray w:pPr some producers
    // leave among the runs is content.
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!IsPropertyChild(child)) break;
        if (!copy.child(child.name())) copy.append_copy(child);  // a repeated one is a fault
    }
    DropIdentity(copy);
    if (std::string_view(copy.name()) == "w:p") PutPropertiesInSchemaOrder(copy);
    return copy;
}

namespace {

void PreserveSpace(pugi::xml_node text) {
    // Split pieces keep their leading and trailing spaces.
    if (!text.attribute("xml:space")) text.append_attribute("xml:space") = "preserve";
}

}  // namespace

pugi::xml_node ContentOf(pugi::xml_node node) {
    const std::string_view name = node.name();
    if (name == "w:sdt") return node.child("w:sdtContent");
    // The first mc:Choice is walked; a missing child gives an empty node with no children.
    if (name == "mc:AlternateContent") return node.child("mc:Choice");
    return node;
}

bool IsOn(pugi::xml_node property) {
    if (!property) return false;
    const std::string_view value = property.attribute("w:val").value();
    // A present element without w:val reads empty and counts as on; an absent one is off.
    return value != "0" && value != "false" && value != "off";
}

char32_t DecodeUtf8(const char* text, std::size_t length, std::size_t& byte) {
    const auto lead = static_cast<unsigned char>(text[byte++]);
    if (lead < 0x80) return lead;
    // Lead bytes from 0xF0 take three continuation bytes, from 0xE0 two, from 0xC0 one; a stray
    // continuation byte gives U+FFFD and is consumed alone.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead's payload bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // A short or broken sequence gives U+FFFD and leaves byte at the offending byte.
        if (byte >= length || (static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[byte++]) & 0x3F);
    }
    return code;
}

bool IsBlock(pugi::xml_node node) {
    const std::string_view name = node.name();
    return name == "w:p" || name == "w:tbl" || name == "w:sdt" || name == "w:customXml" ||
           name == "w:altChunk" || name == "w:ins" || name == "w:del" || name == "w:moveTo" ||
           name == "w:moveFrom" || name == "mc:AlternateContent";
}

bool IsPropertyChild(pugi::xml_node node) {
    const std::string_view name = node.name();
    return EndsWith(name, "Pr") || name == "w:tblGrid";
}

XmlPoint SplitText(pugi::xml_node text, std::size_t byte) {
    const std::string value = text.text().get();
    // Splitting at either end moves no text, only places the point; "Hello" at byte 2 becomes "He"
    // and a copy holding "llo".
    if (byte == 0) return {text.parent(), text};
    if (byte >= value.size()) return {text.parent(), text.next_sibling()};
    pugi::xml_node tail = ShallowCopyAfter(text);
    tail.text().set(value.substr(byte).c_str());
    text.text().set(value.substr(0, byte).c_str());
    PreserveSpace(text);
    PreserveSpace(tail);
    return {text.parent(), tail};
}

bool IsRangeStart(pugi::xml_node node) {
    const std::string_view name = node.name();
    return name == "w:bookmarkStart" || name == "w:permStart" ||
           (name.starts_with("w:") && EndsWith(name, "RangeStart"));
}

XmlPoint SplitUpTo(XmlPoint point, pugi::xml_node top, RangeStarts rangeStarts) {
    const bool startsGoAfter = rangeStarts == RangeStarts::GoAfter;
    // top must be an ancestor of point.parent; each step lifts the point one level, splitting only
    // an element with content on both sides.
    if (startsGoAfter) point = BeforeRangeStarts(point);
    while (point.parent != top) {
        pugi::xml_node element = point.parent;
        if (!point.next) {
            point = {element.parent(), element.next_sibling()};
        } else if (!HasContentBefore(element, point.next)) {
            point = {element.parent(), element};
        } else {
            // The copy sits right after element and takes point.next and everything after it, so
            // the point falls between the two halves.
            pugi::xml_node copy = ShallowCopyAfter(element);
            MoveChildren(point.next, copy);
            point = {element.parent(), copy};
        }
        if (startsGoAfter) point = BeforeRangeStarts(point);
    }
    return point;
}

void MoveChildren(pugi::xml_node first, pugi::xml_node to) {
    for (pugi::xml_node child = first; child;) {
        // The next sibling is read first because append_move unlinks child from its list.
        pugi::xml_node following = child.next_sibling();
        to.append_move(child);
        child = following;
    }
}

bool HasContent(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (!IsPropertyChild(child)) return true;
    }
    return false;
}

}  // namespace tessary::docx
