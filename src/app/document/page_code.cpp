#include "document/page_code.h"

#include <algorithm>

#include "document/code_follow.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "page/page_follow.h"
#include "page/page_generator.h"
#include "platform/text_conversion.h"

namespace qingwu::app {

namespace {

std::string idOf(const PageModel& model, ControlRef ref) {
    const Component* c = model.component(ref);
    return c ? elementId(c->kind, c->tag) : std::string();
}

ControlRef componentOfId(const PageModel& model, std::string_view id) {
    for (ComponentKind kind : allKinds()) {
        for (const Component& c : model.components(kind)) {
            if (elementId(c.kind, c.tag) == id) return c.handle;
        }
    }
    return kNoControl;
}

}  // namespace

PageCode::PageCode(ProjectDocument& project, QObject* parent) : QObject(parent), m_project(project) {
    PageDocument& document = m_project.page();
    connect(&document, &PageDocument::componentAdded, this, &PageCode::onComponentAdded);
    connect(&document, &PageDocument::componentRemoved, this, &PageCode::onComponentRemoved);
    connect(&document, &PageDocument::componentChanged, this, &PageCode::onComponentChanged);
    // A component brought forward or sent back changes the layers the
    // page's rules give.
    connect(&document, &PageDocument::pageOrderChanged, this, [this] { onChanged(true, false); });
    // The window's title and background are the page's title and body.
    connect(&document, &PageDocument::settingsChanged, this, [this] { onChanged(false, true); });
    // A drag changes the page at every move; the code is rewritten once,
    // when it ends, not at every move.
    connect(&document, &PageDocument::gestureEnded, this, &PageCode::followNow);
    // Each change is followed as soon as it is whole, so its rewrite joins
    // its own undo step (two changes in one event are two steps, each with
    // its own rewrite).
    connect(&document, &PageDocument::changeMade, this, &PageCode::followNow);
    // A new or opened page starts from its own code.
    connect(&document, &PageDocument::pageReplaced, this, [this] {
        forget();
        markFollowed();
    });
    // An undo or a redo brings the code back with its step. (A step being
    // made moves the index too, with its following still to come.)
    connect(&document.undoStack(), &QUndoStack::indexChanged, this, [this] {
        if (!m_project.page().pushing() && !m_pending) markFollowed();
    });
    // The index of the code's blocks follows every edit of the code.
    connect(&m_project, &ProjectDocument::textChanged, this,
            [this](Language language, std::size_t begin, std::size_t removed, const std::string& inserted) {
                if (language == Language::Html)
                    m_code.noteEdit(m_project.text(Language::Html), begin, removed, inserted.size());
            });
    connect(&m_project, &ProjectDocument::textReset, this, [this](Language language) {
        if (language == Language::Html) m_code.reset(m_project.text(Language::Html));
    });
}

void PageCode::forget() {
    m_changed.clear();
    m_gone.clear();
    m_added.clear();
    m_pending = m_componentsPending = m_framePending = false;
}

void PageCode::markFollowed() { m_orderFollowed = m_project.page().model().pageOrder(); }

bool PageCode::generateWhenEmpty() {
    const PageModel& model = m_project.page().model();
    if (!m_project.isEmpty(Language::Html) || model.componentCount() == 0 || !designShown()) return false;
    forget();
    m_project.replaceText(Language::Html, generatePageCode(model, m_project.page().mode(), model.settings),
                          QStringLiteral("生成网页代码"));
    markFollowed();
    emit reported(QStringLiteral("网页代码已按设计生成。"));
    emit followed();
    return true;
}

void PageCode::onComponentAdded(ControlRef ref) {
    if (!m_project.page().pushing()) return;
    m_added.insert(idOf(m_project.page().model(), ref));
    m_changed.insert(ref);
    onChanged(true, false);
}

// Told while the component still exists, so its id can still be read.
void PageCode::onComponentRemoved(ControlRef ref) {
    if (!m_project.page().pushing()) return;
    const std::string id = idOf(m_project.page().model(), ref);
    if (!m_added.erase(id)) m_gone.push_back(id);
    m_changed.erase(ref);
    onChanged(true, false);
}

void PageCode::onComponentChanged(ControlRef ref) {
    if (!m_project.page().pushing()) return;
    m_changed.insert(ref);
    onChanged(true, false);
}

// Only changes being pushed are followed; an undo or a redo brings its
// code back with its step.
void PageCode::onChanged(bool components, bool frame) {
    if (!m_project.page().pushing()) return;
    m_componentsPending = m_componentsPending || components;
    m_framePending = m_framePending || frame;
    // The changes of one step (a deletion of several, a whole drag) are
    // brought into the code together, once the step is whole.
    m_pending = true;
}

void PageCode::followNow() {
    if (!m_pending || m_project.page().inGesture()) return;
    const PageDocument& page = m_project.page();
    CodeChanges changes;
    changes.frame = m_framePending;
    if (m_componentsPending) {
        // A deletion or a restacking gives other components other layers.
        for (ControlRef ref : movedInOrder(m_orderFollowed, page.model())) m_changed.insert(ref);
        changes.changed.assign(m_changed.begin(), m_changed.end());
        changes.goneIds = std::move(m_gone);
    }
    const std::set<std::string> added = std::move(m_added);
    forget();
    if (m_project.isEmpty(Language::Html) || !designShown()) {
        markFollowed();
        return;
    }
    FollowedCode change = m_code.follow(m_project.text(Language::Html), page.model(), page.mode(), changes);
    markFollowed();
    for (const std::string& id : change.writtenAgain) {
        if (!added.contains(id))
            emit reported(QStringLiteral("%1 的代码块已不在网页代码中，已按设计重新写入。").arg(fromCore(id)));
    }
    m_project.attachToLastChange(Language::Html, std::move(change.edits), QStringLiteral("代码跟随设计"));
    // The phone layout's block is the design's whole: written again after
    // any change (a phone place, a component gone, the layout made), in
    // the same step.
    m_project.attachToLastChange(Language::Html,
                                 phoneLayoutEdits(m_project.text(Language::Html), page.model(), page.mode()),
                                 QStringLiteral("代码跟随设计"));
    emit followed();
}

std::vector<std::pair<std::size_t, std::size_t>> PageCode::blocksOf(ControlRef ref) const {
    const PageModel& model = m_project.page().model();
    auto ranges = m_code.blocksOf(idOf(model, ref));
    std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return ranges;
}

ControlRef PageCode::componentAt(std::size_t offset) const {
    const PageModel& model = m_project.page().model();
    const std::string id = m_code.idAt(model, offset);
    return id.empty() ? kNoControl : componentOfId(model, id);
}

}  // namespace qingwu::app
