#include "engine/docx/import/Importer.h"

#include <cstring>

#include "engine/docx/import/ImportContext.h"
#include "engine/docx/import/ImportCustomXml.h"
#include "engine/docx/import/ImportDefinitions.h"
#include "engine/docx/import/ImportIds.h"
#include "engine/docx/import/ImportNamespaces.h"
#include "engine/docx/import/ImportNotes.h"
#include "engine/docx/import/ImportXml.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

// The master's blocks, all but the body's final section properties: the last section merges
// into the target's section at the insertion point.
void CopyBody(const import::Context& context, pugi::xml_node fragment) {
    pugi::xml_node body = context.master.Xml(context.masterMain).document_element().child("w:body");
    if (!body) throw Failure("The master document has no body.");
    pugi::xml_node last = body.last_child();
    for (pugi::xml_node block : body.children()) {
        if (block == last && !std::strcmp(block.name(), "w:sectPr")) break;
        fragment.append_copy(block);
    }
}

// Word drops its rendered page marks from inserted content: they describe the old layout.
void DropRenderedPageBreaks(import::Context& context) {
    for (const auto& content : context.contents) {
        import::ForEachNamed(content.root, "w:lastRenderedPageBreak",
                             [](pugi::xml_node node) { node.parent().remove_child(node);
    });
}
}  // namespace

}  // namespace tessary::docx

void ImportMaster(const Package& master, Package& target, pugi::xml_node fragment) {
    import::Context context(master, target);
    CopyBody(context, fragment);
    context.Add({fragment, context.masterMain, context.targetMain});
    import::ImportNotes(context);
    import::ImportComments(context);
    import::ImportStylesAndLists(context);
    import::ImportBoundCustomXml(context);
    import::TargetIds ids = import::CollectTargetIds(context);
    import::ImportBookmarks(context, ids);
    import::RenumberIds(context, ids);
    DropRenderedPageBreaks(context);
    import::DeclareNamespaces(context);
    target.MarkChanged(context.targetMain);
}

}  // namespace tessary::docx
