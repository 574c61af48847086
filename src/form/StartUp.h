#pragma once

// Start-up of the main window: the optional skin and hand pointer, the sample record, the
// caption and title, the list column, the five modes, the restored inputs, the engine check
// and the output folder.

#include <string>
#include <vector>

#include "engine/AutomationFactory.h"
#include "form/FormContext.h"

namespace tessary {

inline constexpr const char* kProductName = "Tessary";

// The five insertion-mode captions, in the mode box's order.
const std::vector<std::string>& ModeCaptions();

// The product name shortened word by word to at most 40 characters; always without its last
// word when it has several. A name without a blank is kept whole.
std::string SetApplicationTitle(const std::string& productName);

// The start-up steps; false when no engine can be had and the program must end.
bool StartUp(FormContext& context, automation::AutomationFactory& engines);

}  // namespace tessary
