#pragma once

// Styles and lists: the master's definitions the imported content uses, matched to the
// target's or copied under fresh ids.

#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "engine/docx/import/ImportContext.h"

namespace tessary::docx::import {

class NumberingImporter;

// Styles are matched by name, case-insensitively, as Word matches them: the target's
// definition wins. A style the target lacks is copied with the styles and list it refers to,
// under a fresh id when its id names another style in the target.
class StyleImporter {
public:
    explicit StyleImporter(Context& context);
    void SetNumbering(NumberingImporter* numbering) { numbering_ = numbering; }
    // The target's id for a master style id.
    std::string Map(const std::string& masterId);
    // Whether a target style id names a style this import copied.
    bool IsCopied(const std::string& targetId) const { return copiedIds_.count(targetId) > 0; }
    // For a master style that gives its paragraphs a list and matches a target style that
    // gives them one too: the master's and the target's numId. Empty strings otherwise.
    std::pair<std::string, std::string> ListsOfMatchedStyle(const std::string& masterId) const;
    // A target without a styles part may still name styles (Word shows them as Normal); when
    // the import gives it a styles part, each such name gets a plain definition there, so
    // every reference resolves.
    void DefineStylesTheTargetNames();

private:
    std::string Copy(pugi::xml_node style, const std::string& name);
    std::string FreshId(const std::string& wanted) const;
    void RemapReferences(pugi::xml_node style);
    pugi::xml_node TargetStyles();

    Context& context_;
    NumberingImporter* numbering_ = nullptr;
    std::map<std::string, pugi::xml_node> masterById_;
    std::map<std::string, pugi::xml_node> targetById_;
    std::map<std::string, std::string> targetIdByName_;
    std::set<std::string> targetIds_;
    std::set<std::string> copiedIds_;
    std::map<std::string, std::string> mapped_;
    pugi::xml_node targetStyles_;
    bool createdPart_ = false;
    std::string masterPart_;
    std::string targetPart_;
};

// Every list the imported content uses is copied under a fresh abstractNumId, numId and
// nsid, so it stays separate from the target's lists; except a list that the content also
// gets through a style the target has: it joins the list of the target's style.
class NumberingImporter {
public:
    NumberingImporter(Context& context, StyleImporter& styles);
    // The target's numId for a master numId ("0", no list, stays "0").
    std::string Map(const std::string& masterNumId);
    // Makes a master list given by a style the target also has (masterNumId) the target
    // style's list (targetNumId): the master's other paragraphs of that list go on counting
    // with them, as they did in the master, and the style keeps one list.
    void JoinTargetList(const std::string& masterNumId, const std::string& targetNumId);

private:
    std::string MapAbstract(const std::string& masterAbstractId);
    void RemapLevels(pugi::xml_node abstractNum);
    std::string MapPicBullet(const std::string& masterId);
    std::string FreshNsid();
    pugi::xml_node TargetNumbering();
    pugi::xml_node MasterChild(const char* name, const char* idAttr, const std::string& id) const;

    Context& context_;
    StyleImporter& styles_;
    pugi::xml_node masterNumbering_;
    pugi::xml_node targetNumbering_;
    std::string masterPart_;
    std::string targetPart_;
    long long nextNumId_ = 1;
    long long nextAbstractId_ = 0;
    long long nextPicBulletId_ = 0;
    std::set<std::string> nsids_;
    std::map<std::string, std::string> mappedNums_;
    std::map<std::string, std::string> mappedAbstracts_;
    std::map<std::string, std::string> mappedPicBullets_;
};

// Remaps every style and list reference of the imported content.
void ImportStylesAndLists(Context& context);

}  // namespace tessary::docx::import
