#pragma once

// The automation objects of the built-in engine below the document: its window, selection
// and Find, each forwarding to the document's story.

#include <memory>

#include "engine/Automation.h"
#include "engine/docx/DocxDocument.h"

namespace tessary::docx {

std::unique_ptr<automation::Window> MakeDocxWindow(std::shared_ptr<DocxDocument> document);

}  // namespace tessary::docx
