#include "editors/page_code_marks.h"

#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "editors/code_binder.h"
#include "platform/code_editor.h"

namespace qingwu::app {

PageCodeMarks::PageCodeMarks(ProjectDocument& project, CodeEditor* editor, const CodeBinder& binder, QObject* parent)
    : QObject(parent), m_project(project), m_editor(editor), m_binder(binder) {
    connect(&m_project.page(), &PageDocument::selectionChanged, this, &PageCodeMarks::markSelected);
    connect(&m_project.pageCode(), &PageCode::followed, this, &PageCodeMarks::markSelected);
    connect(m_editor, &QsciScintilla::cursorPositionChanged, this, &PageCodeMarks::onCaretMoved);
    // Text the program puts in (a page opened, the code following the
    // design) is no typing.
    connect(&m_project, &ProjectDocument::textReset, this, [this] { m_lengthAtCaret = m_project.text(Language::Html).size(); });
    connect(&m_project, &ProjectDocument::textChanged, this, [this](Language language) {
        if (language == Language::Html && !m_binder.takingUserEdit()) m_lengthAtCaret = m_project.text(Language::Html).size();
    });
}

void PageCodeMarks::markSelected() {
    std::vector<std::pair<int, int>> ranges;
    for (const auto& [begin, end] : m_project.pageCode().blocksOf(m_project.page().current()))
        ranges.emplace_back(static_cast<int>(begin), static_cast<int>(end));
    m_editor->markRanges(ranges);
}

// Only the user's own caret selects: a rewrite of the code moves the caret
// too, and must not change what is selected. A caret moved by typing stays
// where the user writes: reading the page at every keystroke would slow
// typing on a large page.
void PageCodeMarks::onCaretMoved() {
    const std::size_t length = m_project.text(Language::Html).size();
    const bool typed = length != m_lengthAtCaret;
    m_lengthAtCaret = length;
    if (m_binder.applying() || typed || !m_editor->hasFocus() || !m_project.pageCode().designShown()) return;
    const ControlRef ref = m_project.pageCode().componentAt(static_cast<std::size_t>(m_editor->editorCaret()));
    if (ref != kNoControl) m_project.page().select(ref);
}

}  // namespace qingwu::app
