#pragma once

// The built-in engine with LibreOffice in front of it: a target or master in a format the
// engine does not read (.doc, .rtf, .odt) is converted to .docx when opened, and its result
// converted back to the target's format when saved; PDF copies of results on request. One
// LibreOffice serves the application object's whole life, started at the first conversion, or
// when the object is made if PDF copies are asked for (making it fails without LibreOffice).

#include <memory>
#include <optional>
#include <string>

#include "engine/AutomationFactory.h"

namespace tessary::convert {

struct ConversionSettings {
    // Results of converted targets are saved as .docx (the caller names them so).
    bool docxResults = false;
    // When set, a PDF of every result is written into this folder (PdfPathFor).
    std::string pdfFolder;
};

class Office;

// The .docx a document of such an application was converted to when opened, or nothing when
// it was opened as it is.
std::optional<std::string> ConvertedPathOf(automation::Document& document);

// inner wrapped so, converting through office.
std::unique_ptr<automation::Application> MakeConvertingApplication(
    std::unique_ptr<automation::Application> inner, std::shared_ptr<Office> office,
    ConversionSettings settings);

// Makes inner's application objects wrapped so.
automation::BuiltinEngineMaker MakeConvertingEngine(automation::BuiltinEngineMaker inner,
                                                    ConversionSettings settings = {});

}  // namespace tessary::convert
