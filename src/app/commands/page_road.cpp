/*
 * Builds the page's commands and wires them to each other. Members are built in declaration order,
 * so m_unsaved exists before the commands that take it, and m_projects exists before m_recovery
 * and m_site. After a save, the saved language's recovery copy is removed. A test compile runs the
 * page checker, and the live preview follows the compiler's standard-output choice.
 */
#include "commands/page_road.h"

#include "document/project_document.h"
#include "platform/languages.h"
#include "commands/page_shell.h"

namespace qingwu::app {

PageRoad::PageRoad(PageShell& window)
    : m_window(window),
      m_unsaved(window),
      m_sources(window, m_unsaved),
      m_compiler(window, window.project().pageCode()),
      m_checker(window, window.project().pageCode()),
      m_converter(window),
      m_livePreview(window, window.project().pageCode()),
      m_events(window),
      m_projects(window, m_unsaved),
      m_recovery(window, m_projects, m_sources, m_unsaved),
      m_site(window, m_projects) {
    // A saved file's recovery copy goes, whichever way it was saved.
    m_projects.setAfterSave([this] { m_recovery.removeCopy(Language::Html); });
    m_sources.setAfterSave([this](Language language) { m_recovery.removeCopy(language); });
    // The preview starts from the compiler's choice, so it shows the page a compile would write.
    m_livePreview.setStandard(m_compiler.standardOutput());
    m_compiler.setAfterTestCompile([this] { m_checker.checkAfterCompile(); });
}

// Both are set together so the compiled and previewed pages stay the same kind.
void PageRoad::setStandardOutput(bool on) {
    m_compiler.setStandardOutput(on);
    m_livePreview.setStandard(on);
}

PageCode& PageRoad::pageCode() { return m_window.project().pageCode(); }

// HTML is saved as the project; every other language is saved with its source command.
bool PageRoad::save(Language language) {
    return language == Language::Html ? m_projects.saveProject() : m_sources.saveSource(language);
}

bool PageRoad::settleBeforeStart(Language language) {
    // Only the HTML page has a design to offer for saving.
    if (language != Language::Html) return true;
    return m_unsaved.settleDesign([this](Language changed) { return save(changed); });
}

bool PageRoad::settleBeforeQuit() {
    // False when the user backs out of a question; the recovery copies are removed only after
    // every language is settled.
    if (!m_unsaved.settle(allLanguages(), [this](Language changed) { return save(changed); })) return false;
    m_recovery.removeCopies();
    return true;
}

void PageRoad::openExample(Language language, const QString& path) {
    // An HTML example opens as a project; any other language opens in its source editor.
    if (language == Language::Html) {
        m_projects.openExample(path);
    } else {
        m_sources.openExample(language, path);
    }
}

}  // namespace qingwu::app
