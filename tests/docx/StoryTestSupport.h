#pragma once

// Small WordprocessingML bodies built from strings, and a compact rendering of a body for
// checking what an operation did.

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/docx/story/Story.h"

namespace tessary::docx::test {

// A paragraph of one run per argument ("ab" -> <w:r><w:t>ab</w:t></w:r>).
std::string P(const std::string& text);
std::string P(const std::string& first, const std::string& second);
// A paragraph with raw inner XML.
std::string RawP(const std::string& inner);
// A one-column table with one row per cell text.
std::string Table(std::initializer_list<std::string> rows);

// A parsed document whose body holds the given blocks, with a story over it.
class StoryDoc {
public:
    explicit StoryDoc(const std::string& blocks, const std::string& styles = "");
    pugi::xml_node Body() const;
    Story& story() { return *story_; }
    // The body in a compact form: paragraph text then "¶"; a page break "<PB>", a line
    // break "<LB>", a tab "\t"; a table "T[...]", its rows "R[...]", cells "C[...]"; a paragraph
    // with a style "{style}" before its text; a section break "<S>" after its mark.
    std::string Render() const;
    // Moves the IP to pos from the start with MoveRight.
    void MoveTo(long pos);

private:
    pugi::xml_document xml_;
    pugi::xml_document styles_;
    std::unique_ptr<Story> story_;
};

// A parsed fragment (children: the blocks).
class Fragment {
public:
    explicit Fragment(const std::string& blocks);
    pugi::xml_node Node() const;

private:
    pugi::xml_document xml_;
};

}  // namespace tessary::docx::test
