/*
 * Both rules leave an hourglass pointer untouched; otherwise they set the form's default or custom
 * (hand) pointer.
 */
#include "form/PointerRules.h"

namespace tessary {

void DefaultPointerRule(FormPort& form) {
    if (form.Pointer() != kPointerHourglass) form.SetPointer(kPointerDefault);
}

void HandPointerRule(FormPort& form) {
    if (form.Pointer() != kPointerHourglass) form.SetPointer(kPointerCustom);
}

}  // namespace tessary
