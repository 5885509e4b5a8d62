#include "editors/code_binder.h"

#include <QEvent>

#include "document/project_document.h"
#include "platform/code_editor.h"

namespace qingwu::app {

namespace {
// Beyond this many bytes a change keeps the caret and the view where they were.
constexpr std::size_t kLongStretch = 4096;
}  // namespace

CodeBinder::CodeBinder(ProjectDocument& project, Language language, CodeEditor* editor, QObject* parent)
    : QObject(parent), m_project(project), m_language(language), m_editor(editor) {
    m_editor->useHistory(&m_project.history(language));
    onTextReset();
    connect(&m_project, &ProjectDocument::textChanged, this,
            [this](Language changed, std::size_t begin, std::size_t removed, const std::string& inserted) {
                if (changed == m_language) onTextChanged(begin, removed, inserted);
            });
    connect(&m_project, &ProjectDocument::textReset, this, [this](Language changed) {
        if (changed == m_language) onTextReset();
    });
    connect(m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int, int, int, int, int, int) {
                onEditorModified(position, type, text, length);
            });
    // Each key, click or drop in the editor begins an action of the user:
    // what it changes is one step. So does the focus coming or going: a
    // replace from the find window is not the typing before it.
    m_editor->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
}

bool CodeBinder::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::Drop:
        case QEvent::FocusIn:
        case QEvent::FocusOut: m_project.beginViewAction(); break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

void CodeBinder::onTextChanged(std::size_t begin, std::size_t removedLength, const std::string& inserted) {
    if (m_fromEditor) return;
    m_applying = true;
    // A change over a long stretch (many edits told as one) would put the
    // caret at its start and scroll there: the caret keeps its place in the
    // text (moved with the text after the stretch) and the view its line.
    const auto caret = static_cast<std::size_t>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const auto anchor = static_cast<std::size_t>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const long firstLine = m_editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const bool longStretch = removedLength + inserted.size() > kLongStretch;
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(begin),
                            static_cast<long>(begin + removedLength));
    m_editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(inserted.size()),
                            inserted.data());
    if (longStretch) {
        const auto kept = [&](std::size_t at) {
            if (at < begin) return at;
            if (at >= begin + removedLength) return at - removedLength + inserted.size();
            return std::min(at, begin + inserted.size());
        };
        m_editor->SendScintilla(QsciScintillaBase::SCI_SETCURRENTPOS, static_cast<unsigned long>(kept(caret)));
        m_editor->SendScintilla(QsciScintillaBase::SCI_SETANCHOR, static_cast<unsigned long>(kept(anchor)));
        m_editor->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    }
    m_applying = false;
}

void CodeBinder::onTextReset() {
    m_applying = true;
    const std::string& text = m_project.text(m_language);
    m_editor->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    m_editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
    m_editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    m_editor->applySyntax();
    m_applying = false;
}

// Scintilla tells each insertion and deletion once it is made; with its own
// undo off it does not keep what a deletion took, which the document knows.
void CodeBinder::onEditorModified(int position, int type, const char* text, int length) {
    if (m_applying || position < 0 || length <= 0) return;
    const bool inserted = (type & QsciScintillaBase::SC_MOD_INSERTTEXT) != 0;
    const bool deleted = (type & QsciScintillaBase::SC_MOD_DELETETEXT) != 0;
    if (!inserted && !deleted) return;
    m_fromEditor = true;
    const auto at = static_cast<std::size_t>(position);
    const auto count = static_cast<std::size_t>(length);
    if (inserted) {
        const std::string put = text ? std::string(text, count)
                                     : m_editor->editorRange(position, position + length).toStdString();
        m_project.editFromView(m_language, at, 0, put);
    } else m_project.editFromView(m_language, at, count, {});
    m_fromEditor = false;
}

}  // namespace qingwu::app
