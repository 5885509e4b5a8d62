#include "commands/page_road.h"

#include <QAction>

#include "commands/menus.h"
#include "document/project_document.h"
#include "platform/languages.h"
#include "commands/page_shell.h"
#include "platform/browser_pane.h"

namespace qingwu::app {

PageRoad::PageRoad(PageShell& window)
    : m_window(window),
      m_unsaved(window),
      m_sources(window, m_unsaved),
      m_compiler(window, window.project().pageCode()),
      m_converter(window),
      m_livePreview(window, window.project().pageCode()),
      m_events(window),
      m_projects(window, m_unsaved),
      m_recovery(window, m_projects, m_sources, m_unsaved) {
    // A saved file's recovery copy goes, whichever way it was saved.
    m_projects.setAfterSave([this] { m_recovery.removeCopy(Language::Html); });
    m_sources.setAfterSave([this](Language language) { m_recovery.removeCopy(language); });
    connectMenus();
}

void PageRoad::connectMenus() {
    const Menus& m = m_window.menus();
    auto wire = [this](QAction* action, auto command) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, m_window.widget(), command);
    };
    wire(m.openProject, [this] { m_projects.openProject(); });
    wire(m.openWebPage, [this] { m_converter.openWebPage(); });
    QObject::connect(m.livePreview, &QAction::toggled, m_window.widget(), [this](bool on) { m_livePreview.setOn(on); });
    QObject::connect(m.phoneView, &QAction::toggled, m_window.widget(),
                     [this](bool on) { m_window.controls().browser->setPhoneView(on); });
    wire(m.saveProject, [this] { m_projects.saveProject(); });
    wire(m.saveProjectAs, [this] { m_projects.saveProjectAs(); });
    for (int i = 1; i < kLanguageCount; ++i) {
        const Language language = languageAt(i);
        const auto slot = static_cast<std::size_t>(i - 1);
        wire(m.openSource[slot], [this, language] { m_sources.openSource(language); });
        wire(m.saveSource[slot], [this, language] { m_sources.saveSource(language); });
        wire(m.saveSourceAs[slot], [this, language] { m_sources.saveSourceAs(language); });
    }
    wire(m.testCompile, [this] { m_compiler.testCompile(); });
    wire(m.fullCompile, [this] { m_compiler.fullCompile(); });
    m.standardOutput->setChecked(m_compiler.standardOutput());
    m_livePreview.setStandard(m_compiler.standardOutput());
    QObject::connect(m.standardOutput, &QAction::toggled, m_window.widget(), [this](bool on) {
        m_compiler.setStandardOutput(on);
        m_livePreview.setStandard(on);
    });
}

PageCode& PageRoad::pageCode() { return m_window.project().pageCode(); }

bool PageRoad::save(Language language) {
    return language == Language::Html ? m_projects.saveProject() : m_sources.saveSource(language);
}

bool PageRoad::settleBeforeStart(Language language) {
    if (language != Language::Html) return true;
    return m_unsaved.settleDesign([this](Language changed) { return save(changed); });
}

bool PageRoad::settleBeforeQuit() {
    if (!m_unsaved.settle(allLanguages(), [this](Language changed) { return save(changed); })) return false;
    m_recovery.removeCopies();
    return true;
}

void PageRoad::openExample(Language language, const QString& path) {
    if (language == Language::Html) {
        m_projects.openExample(path);
    } else {
        m_sources.openExample(language, path);
    }
}

}  // namespace qingwu::app
