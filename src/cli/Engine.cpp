/*
 * Builds the automation factory named by options.engine. The built-in and default choices both
 * wrap the converting engine over the docx application. Word is only tried on Windows, and
 * otherwise fails with a reason in error.
 */
#include "cli/Engine.h"

#include "engine/convert/ConvertingEngine.h"
#include "engine/docx/DocxEngine.h"

namespace tessary::cli {

using automation::AutomationFactory;

std::unique_ptr<AutomationFactory> MakeFactory(const Options& options, std::string& error) {
    auto builtin = convert::MakeConvertingEngine(&docx::CreateDocxApplication,
                                                 {options.docxResults, options.pdfDir});
    switch (options.engine) {
        case EngineChoice::Builtin:
            return automation::MakeBuiltinFactory(builtin);
        case EngineChoice::Default:
            return automation::MakeDefaultFactory(builtin);
        case EngineChoice::Word:
            break;
    }
#ifdef _WIN32
    // Default factory with no built-in fallback, kept only if it really uses Word.
    auto factory = automation::MakeDefaultFactory(nullptr);
    if (factory->UsesWord()) return factory;
    error = "--engine word: Microsoft Word could not be started on this machine";
#else
    error = "--engine word: Microsoft Word is not available on this platform";
#endif
    return nullptr;
}

}  // namespace tessary::cli
