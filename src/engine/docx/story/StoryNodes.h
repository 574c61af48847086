#pragma once

// Where elements of the body stand in the story: the positions of zero-width markup
// (bookmarks) and of the content of elements (content controls).

#include <pugixml.hpp>

#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

// Whether node belongs to the main story under body: not in a text box, not in the fallback
// branch of alternate content.
bool InMainStory(pugi::xml_node node, pugi::xml_node body);

// The first element below body, in document order (outer before inner), that matches.
template <class Match>
pugi::xml_node FirstInStory(pugi::xml_node body, Match match) {
    return body.find_node([&](pugi::xml_node node) {
        return node.type() == pugi::node_element && match(node) && InMainStory(node, body);
    });
}

// The position of the first character at or after the start of node (a paragraph's mark
// when nothing comes before it in its paragraph); the story's last position when nothing
// follows.
long PositionBefore(const StoryMap& map, pugi::xml_node node);

// The position of the first character after node and everything in it.
long PositionAfter(const StoryMap& map, pugi::xml_node node);

}  // namespace tessary::docx
