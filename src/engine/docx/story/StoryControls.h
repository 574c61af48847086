#pragma once

// Content controls (w:sdt) of the main story: finding one by tag or title and filling it.

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

struct ControlPlace {
    pugi::xml_node control;  // w:sdt
    bool inParagraph = false;
    long from = 0;  // its content as positions (a block control's without its last mark)
    long to = 0;
};

// The first content control of the main story, in document order (a control before those
// it holds), whose tag is tag; else the first whose title is tag; nothing when none is.
// Raises Failure when that control holds something else than content (a date, a list
// choice, a check box, a picture, table rows or cells).
std::optional<ControlPlace> FindControl(const StoryMap& map, pugi::xml_node body,
                                        const std::string& tag);

// Puts the blocks of fragment (a master's, as InsertFile takes them) in place of the
// control's content: all of them in a block control; the one paragraph's content in a
// control within a paragraph. The control's properties stay, but for what the old content
// alone made true (its placeholder showing, its binding to custom XML). Raises Failure,
// changing nothing, when the control cannot take them.
void FillControl(const ControlPlace& place, pugi::xml_node fragment, const std::string& tag);

}  // namespace tessary::docx
