#include "commands/unsaved_work.h"

#include "document/project_document.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "commands/road_text.h"
#include "platform/languages.h"
#include "commands/page_shell.h"

namespace qingwu::app {

UnsavedWork::UnsavedWork(PageShell& window) : m_window(window) {}

// The design is saved while the page's history stands where it stood at
// the last save or open: every design action is an undo step, and undoing
// back to that point makes the page saved again.
void UnsavedWork::markDesignSaved() { m_window.document().markSaved(); }

// A source is saved while its history stands where it stood at the last
// save or open (the page's code shares the design's history).
void UnsavedWork::markSaved(Language language) { m_window.project().markSaved(language); }

// Restored work counts as changed until it is saved.
void UnsavedWork::markUnsaved(Language language) { m_window.project().markRestored(language); }

// An empty source other than the page holds nothing that could be lost.
bool UnsavedWork::hasChanged(Language language) const {
    const ProjectDocument& project = m_window.project();
    if (language == Language::Html) return designChanged();
    return !project.isEmpty(language) && project.isModified(language);
}

// Any page the history says changed, with or without components: a title,
// a colour or a background set on an empty page, or every component deleted
// after a save, is work too.
bool UnsavedWork::designChanged() const { return m_window.document().isModified(); }

bool UnsavedWork::ask(Language language, const SaveCommand& save, bool designOnly) {
    const QString caption = m_window.project().fileName(language);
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
