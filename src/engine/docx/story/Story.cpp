/*
 * Runs the selection commands on the body's XML while keeping character positions and a selection
 * as start and end. A map from positions to nodes is built lazily and marked stale after each
 * change; the page model is built once, from the document as it stands before the first edit.
 * Edits follow one order: a non-empty selection is deleted, BeforeChange builds the page model if
 * it is still missing, a helper changes the XML at the start position, AfterChange marks the map
 * stale, and the insertion point collapses to the position the helper returns. Moves only change
 * start and end, clamped to 0..LastPosition.
 */
#include "engine/docx/story/Story.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/Placement.h"
#include "engine/docx/story/StoryBookmarks.h"
#include "engine/docx/story/StoryControls.h"
#include "engine/docx/story/StoryDescribe.h"
#include "engine/docx/story/StoryEdit.h"
#include "engine/docx/story/StoryFind.h"
#include "engine/docx/story/StoryInsert.h"
#include "engine/docx/story/StoryNodes.h"
#include "engine/docx/story/StoryPages.h"
#include "engine/docx/story/StoryUnits.h"
#include "shell/Failure.h"

namespace tessary::docx {

struct Story::Impl {
    pugi::xml_node body;
    pugi::xml_node styles;
    long start = 0;
    long end = 0;
    StoryMap map;  // kept between rebuilds for its storage
    // False once the XML has changed; the next Map() rebuilds before anything reads positions.
    bool mapCurrent = false;
    // Only ever set when empty, so counts and descriptions keep describing the document as first
    // measured.
    std::optional<PageModel> pages;

    const StoryMap& Map() {
        if (!mapCurrent) BuildStoryMap(body, map);
        // Checked even on a current map; AddFinalParagraph is false without a body, so the second
        // build is skipped and the Failure below follows.
        if (map.Length() == 0 && AddFinalParagraph()) BuildStoryMap(body, map);
        mapCurrent = true;
        if (map.Length() == 0) throw Failure("The document has no paragraph to work in.");
        return map;
    }

    // A body without any paragraph gets the empty final paragraph Word gives it on opening,
    // before the body's section properties.
    bool AddFinalParagraph() {
        if (!body) return false;
        pugi::xml_node last = body.last_child();
        while (last && last.type() != pugi::node_element) last = last.previous_sibling();
        if (last && std::string_view(last.name()) == "w:sectPr")
            return body.insert_child_before("w:p", last);
        return body.append_child("w:p");
    }

    const PageModel& Pages() {
        // Goes through Map(), so the first call may also build the map and add the final
        // paragraph.
        if (!pages) pages = BuildPageModel(Map(), body, styles);
        return *pages;
    }

    // One less than the length; moves stop here, whereas ContentEnd reports the length itself,
    // e.g. a length of 10 gives 9 here and 10 there.
    long LastPosition() { return Map().Length() - 1; }

    // Called before the XML changes: the page model describes the document as opened.
    void BeforeChange() { Pages(); }
    void AfterChange() { mapCurrent = false; }

    void Collapse(long pos) { start = end = pos; }

    // Replaces a non-empty selection by nothing, leaving the IP where it began.
    void ReplaceSelection() {
        // An empty selection leaves the XML, the map and the page model untouched.
        if (start == end) return;
        BeforeChange();
        DeleteRange(Map(), start, end);
        AfterChange();
        Collapse(start);
    }
};

Story::Story(pugi::xml_node body, pugi::xml_node styles) : impl_(std::make_unique<Impl>()) {
    impl_->body = body;
    impl_->styles = styles;
}

Story::~Story() = default;

void Story::InsertPageBreak() {
    impl_->ReplaceSelection();
    impl_->BeforeChange();
    // After ReplaceSelection the start is where the old selection began, so the break takes its
    // place.
    const long ip = InsertPageBreakAt(impl_->Map(), impl_->start);
    impl_->AfterChange();
    impl_->Collapse(ip);
}

void Story::HomeKey() { impl_->Collapse(0); }

void Story::EndKey() { impl_->Collapse(impl_->LastPosition()); }

void Story::GoToPage(const std::string& name) {
    const PageModel& pages = impl_->Pages();
    const int count = static_cast<int>(pages.starts.size());
    // Pages are numbered from 1; indexing starts with page - 1 relies on ResolvePageName returning
    // a page in 1..count.
    const int page = ResolvePageName(name, pages.PageOf(impl_->start), count);
    // A page that starts past the last character is clamped to the last position.
    impl_->Collapse(std::min(pages.starts[page - 1], impl_->LastPosition()));
}

void Story::MoveUpLine() { impl_->Collapse(LineAbove(impl_->Map(), impl_->start)); }

bool Story::Execute(const FindSettings& settings) {
    const auto found = FindInStory(impl_->Map(), settings, impl_->start, impl_->end);
    // With no match the selection stays as it was.
    if (!found) return false;
    impl_->start = found->first;
    impl_->end = found->second;
    return true;
}

void Story::MoveRight() {
    // A non-empty selection only collapses to its end, without also moving one position.
    if (impl_->start != impl_->end) return impl_->Collapse(impl_->end);
    impl_->Collapse(std::min(impl_->start + 1, impl_->LastPosition()));
}

void Story::MoveLeft() {
    if (impl_->start != impl_->end) return impl_->Collapse(impl_->start);
    impl_->Collapse(std::max(impl_->start - 1, 0L));
}

void Story::DeleteSelection() { impl_->ReplaceSelection(); }

long Story::ContentEnd() { return impl_->Map().Length(); }

void Story::InsertBlocks(pugi::xml_node fragment) {
    impl_->ReplaceSelection();
    impl_->BeforeChange();
    const long ip = InsertBlocksAt(impl_->Map(), impl_->start, fragment);
    impl_->AfterChange();
    impl_->Collapse(ip);
}

bool Story::SelectBookmark(const std::string& name) {
    const auto place = FindBookmark(impl_->Map(), impl_->body, name);
    if (!place) return false;
    Select(place->from, place->to);
    return true;
}

void Story::ReplaceBookmark(const std::string& name, pugi::xml_node fragment) {
    const auto place = FindBookmark(impl_->Map(), impl_->body, name);
    if (!place) throw Failure(NotFoundText(InsertionMode::AtBookmark, name));
    // Taken before the marks are removed, so the page model shows the document as it was.
    impl_->BeforeChange();
    // The bookmark's marks go first and last among the blocks, so that it holds them.
    fragment.prepend_copy(place->start);
    fragment.append_copy(place->end);
    place->start.parent().remove_child(place->start);
    place->end.parent().remove_child(place->end);
    // The map is marked stale so InsertBlocks rebuilds it after the marks are gone; from and to
    // still come from the map built before.
    impl_->AfterChange();
    Select(place->from, place->to);
    InsertBlocks(fragment);
}

bool Story::SelectControl(const std::string& tag) {
    const auto place = docx::FindControl(impl_->Map(), impl_->body, tag);
    if (!place) return false;
    Select(place->from, place->to);
    return true;
}

void Story::FillControl(const std::string& tag, pugi::xml_node fragment) {
    const auto place = docx::FindControl(impl_->Map(), impl_->body, tag);
    if (!place) throw Failure(NotFoundText(InsertionMode::IntoContentControl, tag));
    impl_->BeforeChange();
    docx::FillControl(*place, fragment, tag);
    impl_->AfterChange();
    // The insertion point goes just after the control, clamped to the last position.
    impl_->Collapse(std::min(PositionAfter(impl_->Map(), place->control), impl_->LastPosition()));
}

PageCount Story::CountPages() const {
    const PageModel& pages = impl_->Pages();
    PageCount count;
    count.pages = static_cast<int>(pages.starts.size());
    count.source = pages.rendered ? PageSource::Rendered : PageSource::Breaks;
    return count;
}

StoryPlace Story::DescribeSelection(long context) const {
    return DescribeRange(impl_->Map(), impl_->Pages(), impl_->start, impl_->end, context);
}

long Story::SelectionStart() const { return impl_->start; }

long Story::SelectionEnd() const { return impl_->end; }

// Neither checked nor ordered; callers pass start no greater than end.
void Story::Select(long start, long end) {
    impl_->start = start;
    impl_->end = end;
}

}  // namespace tessary::docx
