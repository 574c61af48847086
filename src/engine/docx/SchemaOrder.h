#pragma once

// Children put in the order the schema gives them, as Word writes them, dropping
// main-namespace elements the schema does not allow there (extension elements keep their
// place after the element before them): a copy of a producer's faulty markup must not repeat
// the fault.

#include <pugixml.hpp>

namespace tessary::docx {

// The paragraph's properties and its mark's run properties.
void PutPropertiesInSchemaOrder(pugi::xml_node paragraph);
// A list level (w:lvl) of a list definition.
void PutListLevelInSchemaOrder(pugi::xml_node level);

}  // namespace tessary::docx
