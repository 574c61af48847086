#include "form/StoredInputs.h"

namespace tessary {

void StoreMaster(FormContext& context) {
    context.settings.SaveSetting("Filename", context.form.Text1());
}

void StoreOutputFolder(FormContext& context) {
    context.settings.SaveSetting("Text2", context.form.Text2());
}

void StoreMode(FormContext& context) {
    context.settings.SaveSetting("Option", context.form.ComboText());
}

}  // namespace tessary
