#pragma once

// Namespace declarations and mc:Ignorable prefixes the imported markup needs.

#include <pugixml.hpp>

#include "engine/docx/import/ImportContext.h"

namespace tessary::docx::import {

// Declares on targetRoot every namespace that masterRoot declares and markup below usedIn
// uses, and makes the prefixes the master marks ignorable ignorable in the target too.
void DeclareNamespaces(pugi::xml_node targetRoot, pugi::xml_node masterRoot, pugi::xml_node usedIn);
// The same for every imported content and the part it lives in.
void DeclareNamespaces(Context& context);

}  // namespace tessary::docx::import
