#include "cli/Engine.h"

#include "engine/docx/DocxEngine.h"

namespace tessary::cli {

using automation::AutomationFactory;

std::unique_ptr<AutomationFactory> MakeFactory(EngineChoice choice, std::string& error) {
    switch (choice) {
        case EngineChoice::Builtin:
            return automation::MakeBuiltinFactory(&docx::CreateDocxApplication);
        case EngineChoice::Default:
            return automation::MakeDefaultFactory(&docx::CreateDocxApplication);
        case EngineChoice::Word:
            break;
    }
#ifdef _WIN32
    auto factory = automation::MakeDefaultFactory(nullptr);
    if (factory->UsesWord()) return factory;
    error = "--engine word: Microsoft Word could not be started on this machine";
#else
    error = "--engine word: Microsoft Word is not available on this platform";
#endif
    return nullptr;
}

}  // namespace tessary::cli
