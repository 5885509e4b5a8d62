#include "commands/unsaved_work.h"

#include "platform/code_editor.h"
#include "document/page_document.h"
#include "commands/road_text.h"
#include "platform/languages.h"
#include "commands/page_shell.h"

namespace qingwu::app {

UnsavedWork::UnsavedWork(PageShell& window) : m_window(window) {
    for (Language language : allLanguages()) markSaved(language);
}

// The design is saved while the page's history stands where it stood at
// the last save or open: every design action is an undo step, and undoing
// back to that point makes the page saved again.
void UnsavedWork::markDesignSaved() { m_window.document().markSaved(); }

void UnsavedWork::markSaved(Language language) {
    CodeEditor* editor = m_window.editor(language);
    m_savedText[static_cast<std::size_t>(indexOf(language))] = editor->editorText();
    editor->setModified(false);
    if (language == Language::Html) markDesignSaved();
}

// Nothing on screen can equal these, so every non-empty editor or design
// counts as changed.
void UnsavedWork::markUnsaved(Language language) {
    m_savedText[static_cast<std::size_t>(indexOf(language))] = QStringLiteral("\u0001");
    if (language == Language::Html) m_window.document().markRestored();
}

// An empty editor holds nothing that could be lost.
bool UnsavedWork::editorChanged(Language language) const {
    const QString text = m_window.editor(language)->editorText();
    return !text.isEmpty() && text != m_savedText[static_cast<std::size_t>(indexOf(language))];
}

bool UnsavedWork::hasChanged(Language language) const {
    return editorChanged(language) || (language == Language::Html && designChanged());
}

// Any page the history says changed, with or without components: a title,
// a colour or a background set on an empty page, or every component deleted
// after a save, is work too.
bool UnsavedWork::designChanged() const { return m_window.document().isModified(); }

bool UnsavedWork::ask(Language language, const SaveCommand& save, bool designOnly) {
    const QString caption = m_window.workName(language);
    const Choice answer = m_window.askYesNoCancel(caption + QStringLiteral("：已修改，还没有保存！  要先保存吗？"));
    if (answer == Choice::Cancel) return false;
    if (answer == Choice::Yes && !save(language)) return false;
    if (designOnly) {
        markDesignSaved();
    } else {
        markSaved(language);
    }
    return true;
}

bool UnsavedWork::settle(std::span<const Language> languages, const SaveCommand& save) {
    for (Language language : languages) {
        if (hasChanged(language) && !ask(language, save, false)) return false;
    }
    return true;
}

bool UnsavedWork::settleDesign(const SaveCommand& save) {
    return !designChanged() || ask(Language::Html, save, true);
}

}  // namespace qingwu::app
