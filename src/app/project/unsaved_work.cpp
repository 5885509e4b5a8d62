#include "project/unsaved_work.h"

#include <QTabWidget>

#include "platform/code_editor.h"
#include "platform/dialogs.h"
#include "project/layout_text.h"
#include "project/road_text.h"
#include "shell/languages.h"
#include "shell/main_window.h"

namespace qingwu::app {

UnsavedWork::UnsavedWork(MainWindow& window) : m_window(window) {
    for (Language language : allLanguages()) markSaved(language);
}

// The components and their contents, taken in one fixed mode: switching the
// mode, moving the design window or the window's own settings are not work
// that could be lost.
QString UnsavedWork::designSnapshot() const {
    const LayoutText layout = buildLayoutText(m_window.model(), Mode::Chinese);
    QStringList lines = fromCore(layout.layout).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString& line) {
        return line.startsWith(fromCore(kWindowLineWord)) || line.startsWith(QStringLiteral("kvotrep|"));
    });
    return lines.join(u'\n') + QChar(0) + fromCore(layout.contents);
}

void UnsavedWork::markSaved(Language language) {
    m_savedText[static_cast<std::size_t>(indexOf(language))] = m_window.editor(language)->editorText();
    if (language == Language::Html) markDesignSaved();
}

// Nothing on screen can equal these, so every non-empty editor or design
// counts as changed.
void UnsavedWork::markUnsaved(Language language) {
    m_savedText[static_cast<std::size_t>(indexOf(language))] = QStringLiteral("\u0001");
    if (language == Language::Html) m_savedDesign = QStringLiteral("\u0001");
}

// An empty editor or an empty design holds nothing that could be lost.
bool UnsavedWork::editorChanged(Language language) const {
    const QString text = m_window.editor(language)->editorText();
    return !text.isEmpty() && text != m_savedText[static_cast<std::size_t>(indexOf(language))];
}

bool UnsavedWork::hasChanged(Language language) const {
    return editorChanged(language) || (language == Language::Html && designChanged());
}

bool UnsavedWork::designChanged() const {
    return m_window.model().componentCount() > 0 && designSnapshot() != m_savedDesign;
}

bool UnsavedWork::ask(Language language, const SaveCommand& save, bool designOnly) {
    const QString caption = m_window.controls().projectTabs->tabText(indexOf(language));
    const Answer answer = messageBox(&m_window, caption + QStringLiteral("：已修改，还没有保存！  要先保存吗？"),
                                     MessageFlags::YesNoCancelWarning, QStringLiteral("警告"));
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes && !save(language)) return false;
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
