#pragma once

// Runs a master import between two packages built with DocxBuilder and gives the tests
// simple ways to look at the result.

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "docx/DocxBuilder.h"
#include "engine/docx/package/Package.h"
#include "support/TestSupport.h"

namespace tessary::test {

class ImportRun {
public:
    // Writes both packages, opens them and imports master into target. The imported blocks
    // are appended to the target's body, before its final section properties.
    ImportRun(const DocxBuilder& master, const DocxBuilder& target);

    docx::Package& target() { return *target_; }
    pugi::xml_node Root(const std::string& part);
    pugi::xml_node Body() { return Root("word/document.xml").child("w:body"); }
    // The nodes an XPath query selects in a part of the target.
    pugi::xpath_node_set Select(const std::string& part, const std::string& xpath);
    std::string Value(const std::string& part, const std::string& xpath);
    // The target part a relationship of source points to, "" when there is none.
    std::string RelTarget(const std::string& source, const std::string& id);
    // Saves the result; returns the validator's report of problems the import added ("" when
    // there are none, or when the validator is missing).
    std::string SaveAndValidate();

    TempDir dir;

private:
    std::unique_ptr<docx::Package> master_;
    std::unique_ptr<docx::Package> target_;
};

}  // namespace tessary::test
