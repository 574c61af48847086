#pragma once

// Custom XML data that the imported content controls are bound to.

#include "engine/docx/import/ImportContext.h"

namespace tessary::docx::import {

// Copies each custom XML part (with its properties part) that an imported content control's
// data binding names by store item id, unless the target already holds a part of that id:
// a bound control then shows the target's data, as Word does.
void ImportBoundCustomXml(Context& context);

}  // namespace tessary::docx::import
