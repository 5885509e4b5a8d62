#include "commands/page_code.h"

#include <QTimer>
#include <algorithm>

#include "commands/page_shell.h"
#include "document/page_document.h"
#include "page/page_follow.h"
#include "page/page_generator.h"
#include "platform/code_editor.h"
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

PageCode::PageCode(PageShell& window, QObject* parent) : QObject(parent), m_window(window) {
    PageDocument& document = m_window.document();
    connect(&document, &PageDocument::componentAdded, this, &PageCode::onComponentAdded);
    connect(&document, &PageDocument::componentRemoved, this, &PageCode::onComponentRemoved);
    connect(&document, &PageDocument::componentChanged, this, &PageCode::onComponentChanged);
    // A component brought forward or sent back changes the layers the
    // page's rules give.
    connect(&document, &PageDocument::pageOrderChanged, this, [this] { onComponentChanged(kNoControl); });
    // The window's title and background are the page's title and body.
    connect(&document, &PageDocument::settingsChanged, this, [this] {
        m_framePending = true;
        schedule();
    });
    connect(&document, &PageDocument::selectionChanged, this, &PageCode::markSelected);
    // A drag changes the page at every move; the code is rewritten once,
    // when it ends, not at every move.
    connect(&document, &PageDocument::gestureEnded, this, [this] {
        if (m_pending) QTimer::singleShot(0, this, &PageCode::followNow);
    });
    CodeEditor* editor = m_window.editor(Language::Html);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &PageCode::onCaretMoved);
    // Text put into the editor while the user is elsewhere (a page opened,
    // a project loaded) is no typing either.
    connect(editor, &QsciScintilla::textChanged, this, [this, editor] {
        if (!editor->hasFocus()) m_lengthAtCaret = editor->editorLength();
    });
    // A new or opened page starts from its own code.
    connect(&document, &PageDocument::pageReplaced, this, [this] {
        m_gone.clear();
        m_added.clear();
        m_goneRefs.clear();
        m_removedCode.clear();
        m_pending = m_componentsPending = m_framePending = false;
    });
}

void PageCode::rewrite(const QString& text, bool whole) {
    CodeEditor* editor = m_window.editor(Language::Html);
    m_rewriting = true;
    if (whole) editor->editorSetText(text);
    else editor->editorReplaceChanged(text);
    m_rewriting = false;
    m_lengthAtCaret = editor->editorLength();
}

bool PageCode::designShown() const { return !m_window.startPageShown(); }

bool PageCode::generateWhenEmpty() {
    CodeEditor* editor = m_window.editor(Language::Html);
    const PageModel& model = m_window.document().model();
    if (!editor->isEmpty() || model.componentCount() == 0 || !designShown()) return false;
    rewrite(fromCore(generatePageCode(model, m_window.document().mode(), model.settings)), true);
    m_gone.clear();
    m_added.clear();
    m_goneRefs.clear();
    m_pending = m_componentsPending = m_framePending = false;
    m_window.reportInfo(QStringLiteral("网页代码已按设计生成。"));
    markSelected();
    return true;
}

void PageCode::onComponentAdded(ControlRef ref) {
    m_added.insert(idOf(m_window.document().model(), ref));
    m_componentsPending = true;
    schedule();
}

// Told while the component still exists, so its id can still be read.
void PageCode::onComponentRemoved(ControlRef ref) {
    const std::string id = idOf(m_window.document().model(), ref);
    if (!m_added.erase(id)) {
        m_gone.push_back(id);
        m_goneRefs[id] = ref;
    }
    m_componentsPending = true;
    schedule();
}

void PageCode::onComponentChanged(ControlRef) {
    m_componentsPending = true;
    schedule();
}

// The changes of one moment (a deletion of several, a whole drag) are
// brought into the code together, once the event or the gesture that made
// them is done.
void PageCode::schedule() {
    if (m_pending) return;
    m_pending = true;
    if (!m_window.document().inGesture()) QTimer::singleShot(0, this, &PageCode::followNow);
}

void PageCode::followNow() {
    if (!m_pending || m_window.document().inGesture()) return;
    m_pending = false;
    CodeEditor* editor = m_window.editor(Language::Html);
    if (editor->isEmpty() || !designShown()) {
        m_gone.clear();
        m_added.clear();
        m_goneRefs.clear();
        m_componentsPending = m_framePending = false;
        return;
    }
    const PageModel& model = m_window.document().model();
    const std::string code = toCore(editor->editorText());
    std::string result = code;
    if (m_componentsPending) {
        // A component back from a deletion gets its own code back.
        std::vector<ComponentCode> kept;
        for (const std::string& id : m_added) {
            const auto it = m_removedCode.find(componentOfId(model, id));
            if (it == m_removedCode.end()) continue;
            kept.push_back(std::move(it->second));
            m_removedCode.erase(it);
        }
        FollowedPage followed = followDesign(code, model, m_window.document().mode(), model.settings, m_gone, kept);
        for (ComponentCode& removed : followed.removed) {
            if (const auto it = m_goneRefs.find(removed.id); it != m_goneRefs.end())
                m_removedCode[it->second] = std::move(removed);
        }
        for (const std::string& id : followed.writtenAgain) {
            if (!m_added.contains(id))
                m_window.reportInfo(QStringLiteral("%1 的代码块已不在网页代码中，已按设计重新写入。").arg(fromCore(id)));
        }
        result = std::move(followed.code);
    }
    if (m_framePending) result = followFrame(result, m_window.document().mode(), model.settings);
    m_gone.clear();
    m_added.clear();
    m_goneRefs.clear();
    m_componentsPending = m_framePending = false;
    if (result != code) rewrite(fromCore(result), false);
    markSelected();
}

void PageCode::markSelected() {
    CodeEditor* editor = m_window.editor(Language::Html);
    const PageModel& model = m_window.document().model();
    const std::string id = idOf(model, m_window.document().current());
    std::vector<std::pair<int, int>> ranges;
    if (!id.empty() && !editor->isEmpty()) {
        for (const ComponentBlock& block : componentBlocks(toCore(editor->editorText()), model)) {
            if (block.id == id) ranges.emplace_back(static_cast<int>(block.begin), static_cast<int>(block.end));
        }
    }
    // The element first: it is what the view scrolls to.
    std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    editor->markRanges(ranges);
}

// Only the user's own caret selects: a rewrite of the code moves the caret
// too, and must not change what is selected.
void PageCode::onCaretMoved() {
    CodeEditor* editor = m_window.editor(Language::Html);
    // A caret moved by typing stays where the user writes: reading the whole
    // page at every keystroke would slow typing on a large page.
    const int length = editor->editorLength();
    const bool typed = length != m_lengthAtCaret;
    m_lengthAtCaret = length;
    if (m_rewriting || typed || !editor->hasFocus() || !designShown()) return;
    const PageModel& model = m_window.document().model();
    const auto caret = static_cast<size_t>(editor->editorCaret());
    for (const ComponentBlock& block : componentBlocks(toCore(editor->editorText()), model)) {
        if (caret < block.begin || caret >= block.end) continue;
        if (const ControlRef ref = componentOfId(model, block.id); ref != kNoControl) m_window.document().select(ref);
        return;
    }
}

}  // namespace qingwu::app
