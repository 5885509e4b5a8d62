// The 网站 panel in the window: it shows the site of the page and passes
// what the user asks to the site's commands; "发布网站…" in the 编译 menu.

#include <QAction>
#include <QTabWidget>
#include <QTimer>

#include "commands/page_road.h"
#include "platform/languages.h"
#include "reference/examples_list.h"
#include "shell/main_window.h"
#include "site/site_panel.h"

namespace qingwu::app {
namespace {

constexpr int kSitePage = 4;  // the function tabs' page of the 网站 panel

}  // namespace

void MainWindow::connectSitePanel() {
    SitePanel* panel = m_controls.sitePanel;
    SiteCommands& site = m_road->site();
    auto then = [panel](const QString& page) {
        if (!page.isEmpty()) panel->selectPage(page);
    };
    connect(panel, &SitePanel::openAsked, this, [&site](const QString& page) { site.openPage(page); });
    connect(panel, &SitePanel::newAsked, this, [&site, then](const QString& example) { then(site.newPageAsked(example)); });
    connect(panel, &SitePanel::renameAsked, this, [&site, then](const QString& page) { then(site.renamePageAsked(page)); });
    connect(panel, &SitePanel::copyAsked, this, [&site, then](const QString& page) { then(site.copyPageAsked(page)); });
    connect(panel, &SitePanel::deleteAsked, this, [&site](const QString& page) { site.deletePageAsked(page); });
    connect(panel, &SitePanel::homeAsked, this, [&site](const QString& page) { site.setHome(page); });
    connect(panel, &SitePanel::moveAsked, this, [&site, then](const QString& page, int by) {
        if (site.movePage(page, by)) then(page);
    });
    connect(panel, &SitePanel::orderAsked, this, [&site](const QStringList& pages) { site.setOrder(pages); });
    connect(panel, &SitePanel::publishAsked, &site, &SiteCommands::publish);

    m_menus.publish->setEnabled(true);
    connect(m_menus.publish, &QAction::triggered, &site, &SiteCommands::publish);
    connect(m_menus.sitePanel, &QAction::triggered, this, &MainWindow::showSitePanel);

    // A page opened, saved somewhere, renamed or started afresh may be of
    // another site. The signals of one open or save come in a burst; the
    // panel reads the site once after it.
    auto showSoon = [this] {
        if (m_sitePanelPending) return;
        m_sitePanelPending = true;
        QTimer::singleShot(0, this, [this] {
            m_sitePanelPending = false;
            showSite();
        });
    };
    connect(m_document, &PageDocument::fileNameChanged, this, showSoon);
    connect(m_document, &PageDocument::savedStateChanged, this, showSoon);
    connect(m_document, &PageDocument::pageReplaced, this, showSoon);
}

void MainWindow::showSite() {
    SiteCommands& site = m_road->site();
    const QString folder = site.siteFolder();
    const bool hasPage = !folder.isEmpty() || !m_controls.projectTabs->isHidden();
    m_controls.sitePanel->showSite(folder, site.openPageName(), hasPage);
}

void MainWindow::showSitePanel() { m_controls.functionTabs->setCurrentIndex(kSitePage); }

// The page's file is gone: a fresh untitled page takes its place, with
// nothing of the old one left to save or to recover.
void MainWindow::startBlankPage() {
    m_project->resetText(Language::Html, {});
    startHtml();
    m_road->started(Language::Html);
    m_road->recovery().removeCopy(Language::Html);
    showSite();
}

// The example projects a new page of a site can start from.
void MainWindow::offerExamplesForNewPages() {
    QStringList projects;
    const QString extension = sourceExtension(Language::Html);
    for (const QString& path : m_examples->examplePaths()) {
        if (path.endsWith(extension, Qt::CaseInsensitive)) projects << path;
    }
    m_controls.sitePanel->setExamples(projects);
}

}  // namespace qingwu::app
