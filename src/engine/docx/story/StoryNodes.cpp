#include "engine/docx/story/StoryNodes.h"

#include <string_view>
#include <unordered_map>

namespace tessary::docx {
namespace {

// The positions where the walk stops: entering a unit's element, or leaving a paragraph
// (its mark).
class PositionIndex {
public:
    explicit PositionIndex(const StoryMap& map) : last_(map.Length() - 1) {
        for (const Unit& unit : map.units) {
            if (unit.kind != UnitKind::ParagraphMark) starts_.emplace(Key(unit.node), unit.start);
        }
        for (const ParagraphInfo& paragraph : map.paragraphs)
            marks_.emplace(Key(paragraph.node), paragraph.mark);
    }

    // The first position met walking from node (entering it) in document order.
    long From(pugi::xml_node node) const {
        while (node) {
            if (auto found = starts_.find(Key(node)); found != starts_.end()) return found->second;
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            long mark = -1;
            node = Leave(node, mark);
            if (mark >= 0) return mark;
        }
        return last_;
    }

    // The first position met after leaving node.
    long After(pugi::xml_node node) const {
        long mark = -1;
        node = Leave(node, mark);
        return mark >= 0 ? mark : From(node);
    }

private:
    static const void* Key(pugi::xml_node node) { return node.internal_object(); }

    // The next node after node's subtree; stops with mark set when that leaves a paragraph.
    pugi::xml_node Leave(pugi::xml_node node, long& mark) const {
        for (; node; node = node.parent()) {
            if (auto found = marks_.find(Key(node)); found != marks_.end()) {
                mark = found->second;
                return node;
            }
            if (node.next_sibling()) return node.next_sibling();
        }
        return node;
    }

    std::unordered_map<const void*, long> starts_;
    std::unordered_map<const void*, long> marks_;
    long last_;
};

}  // namespace

bool InMainStory(pugi::xml_node node, pugi::xml_node body) {
    for (; node; node = node.parent()) {
        if (node == body) return true;
        const std::string_view name = node.name();
        if (name == "w:txbxContent" || name == "mc:Fallback") return false;
    }
    return false;
}

long PositionBefore(const StoryMap& map, pugi::xml_node node) {
    return PositionIndex(map).From(node);
}

long PositionAfter(const StoryMap& map, pugi::xml_node node) {
    return PositionIndex(map).After(node);
}

}  // namespace tessary::docx
