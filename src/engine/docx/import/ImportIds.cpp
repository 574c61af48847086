/*
 * Renumbers ids in the imported content against the target's inventory in TargetIds. Drawing ids
 * are handed out in sequence from nextDrawingId. Paragraph ids and content-control ids are kept
 * unless they clash, and the used-id sets grow as ids are claimed. Extended comment entries follow
 * renamed paragraph ids.
 */
#include "engine/docx/import/ImportIds.h"

#include <cstring>
#include <map>
#include <set>

#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

constexpr unsigned long kParaIdLimit = 0x80000000UL;

bool Named(pugi::xml_node node, const char* name) { return !std::strcmp(node.name(), name); }

void RenumberDrawings(Context& context, long long next) {
    context.ForEachElement([&](pugi::xml_node node) {
        // Every imported wp:docPr gets the next number in document order, whether or not its old
        // id clashed.
        if (Named(node, "wp:docPr")) node.attribute("id").set_value(next++);
    });
}

void RenumberParaIds(Context& context, std::set<unsigned long>& used) {
    std::map<std::string, std::string> renamed;
    context.ForEachElement([&](pugi::xml_node node) {
        pugi::xml_attribute id = node.attribute("w14:paraId");
        if (!id) return;
        unsigned long value = std::strtoul(id.value(), nullptr, 16);
        // Kept only when below 0x80000000, non-zero and not yet taken; "8000000A" parses as
        // 0x8000000A and is replaced.
        if (value < kParaIdLimit && value != 0 && used.insert(value).second) return;
        renamed[id.value()] = FreshHexId(used, kParaIdLimit);
        id.set_value(renamed[id.value()].c_str());
    });
    // Extended comment entries that named a replaced id by its old text are pointed at the new
    // one.
    for (pugi::xml_node entry : context.paraIdReferrers)
        for (const char* name : {"w15:paraId", "w15:paraIdParent", "w16cid:paraId"})
            if (pugi::xml_attribute attr = entry.attribute(name);
                attr && renamed.count(attr.value()))
                attr.set_value(renamed[attr.value()].c_str());
}

void RenumberContentControls(Context& context, std::set<long long>& used) {
    // Fresh ids start above the largest id taken, or at 1 when none is.
    long long next = used.empty() ? 1 : *used.rbegin() + 1;
    context.ForEachElement([&](pugi::xml_node node) {
        if (!IsContentControlId(node)) return;
        pugi::xml_attribute val = node.attribute("w:val");
        if (used.insert(val.as_llong()).second) return;
        while (!used.insert(next).second) ++next;
        // Written as a signed 32-bit value: next 0x80000000 is stored as -2147483648.
        val.set_value(next > 0x7FFFFFFF ? next - 0x100000000LL : next);
    });
}

}  // namespace

void RenumberIds(Context& context, TargetIds& ids) {
    RenumberDrawings(context, ids.nextDrawingId);
    RenumberParaIds(context, ids.paraIds);
    RenumberContentControls(context, ids.contentControlIds);
}

}  // namespace tessary::docx::import
