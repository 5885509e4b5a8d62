// The commands of the menus, toolbars, mode boxes, project tabs and start page.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "document/page_code.h"
#include "document/page_folder.h"
#include "platform/browser_pane.h"
#include "platform/code_editor.h"
#include "platform/dialogs.h"
#include "commands/page_road.h"
#include "shell/design_window_info.h"
#include "properties/property_grid.h"
#include "platform/languages.h"
#include "shell/main_window.h"
#include "designer/start_page.h"
#include "shell/text_window.h"

namespace qingwu::app {
namespace {

constexpr int kPropertyPage = 3;
constexpr int kBrowserPage = 1;
const QSize kStartDesignWindowSize(kNewPageWidth, kNewPageHeight);
// Where the design window sits in the project area on the start page (a
// new page's place is the core's newPageSettings).
const QPoint kStartPageOffset(12, 8);

QString clearEditorQuestion() { return QStringLiteral("当前编辑区 ：已有内容！新建 后会将其清除！  你要执行吗？"); }

}  // namespace

// New: back to the start page, where a page of one of the six languages is
// begun. The editors keep their texts.
void MainWindow::newPage() {
    auto& c = m_controls;
    // The start page covers the page being designed until a start clears it.
    c.designWindow->startPage()->show();
    c.designWindow->startPage()->raise();
    setProjectPage(0);
    c.projectTabs->hide();
    m_currentLanguage = QStringLiteral("HTML");
    c.propertyGrid->setEnabled(false);
    c.designWindow->setResizable(false);
    placeDesignWindowForStartPage();
    c.designWindow->show();
    c.designWindow->raise();
    setToolbarState(ShellMoment::New);
}

// New from a key: a page with unsaved design is offered for saving before
// the start page covers it, as there is no way back to it from there.
void MainWindow::newPageAsked() {
    if (isDesignInFront() && !m_road->settleBeforeStart(Language::Html)) return;
    newPage();
}

// Ctrl+S, Ctrl+Shift+S and Ctrl+O act on the language in front: the page,
// or the style sheet, script or server page whose editor is shown.
void MainWindow::onFileKey(FileKey key) {
    if (isStartPageShown() && key != FileKey::Open) return;
    const Language language = isStartPageShown() ? Language::Html : languageOfCode(m_currentLanguage);
    const auto slot = static_cast<std::size_t>(indexOf(language) - 1);
    const bool page = language == Language::Html;
    switch (key) {
        case FileKey::Save: (page ? m_menus.saveProject : m_menus.saveSource[slot])->trigger(); break;
        case FileKey::SaveAs: (page ? m_menus.saveProjectAs : m_menus.saveSourceAs[slot])->trigger(); break;
        case FileKey::Open: (page ? m_menus.openProject : m_menus.openSource[slot])->trigger(); break;
    }
}

void MainWindow::startLanguage(Language language) {
    // A start clears the page's design; changed work is offered for saving.
    if (!m_road->settleBeforeStart(language)) return;
    if (language == Language::Html) {
        startHtml();
    } else {
        startOtherLanguage(language);
    }
    m_road->started(language);
}

void MainWindow::startHtml() {
    auto& c = m_controls;
    m_currentLanguage = QStringLiteral("HTML");
    c.componentBox->show();
    confirmClearSource(Language::Html);
    // A new page begins clean: no components, numbering from 1, the default
    // title, background and records, and no project file yet (its first
    // save asks for one).
    m_designSurface->clearComponents();
    PageModel fresh;
    fresh.settings = newPageSettings();
    // A new page is written in the keywords the user works in.
    fresh.settings.mode = m_document->mode();
    m_document->replacePage(std::move(fresh));
    m_document->setProjectPath(QString());
    setPageFolder(QString());
    c.projectTabs->show();
    m_document->setFileName(QStringLiteral("无标题.汀HTML"));
    c.designWindow->startPage()->hide();
    c.designWindow->setResizable(true);
    editor(Language::Html)->hide();
    showPageWindow();
    fitDesignWindow();
    c.designWindow->show();
    c.designWindow->raise();
    c.propertyGrid->setEnabled(true);
    m_propertyGrid->refresh();
    c.functionTabs->setCurrentIndex(kPropertyPage);
    setToolbarState(ShellMoment::HtmlStart);
    showLanguagePage(Language::Html);
}

void MainWindow::startOtherLanguage(Language language) {
    auto& c = m_controls;
    if (shellLanguage(language).setsLanguageBeforeAsking) m_currentLanguage = languageCode(language);

    const std::optional<QString> name = inputBox(this, QStringLiteral("请输入你要保存的文件名称"),
                                                 QStringLiteral("文件名称"), QStringLiteral("在这里输入"));
    if (!name) {
        messageBox(this, QStringLiteral("你已经取消了，项目"));
        return;
    }
    m_currentLanguage = languageCode(language);
    m_project->setFileName(language, *name + sourceExtension(language));

    CodeEditor* languageEditor = editor(language);
    confirmClearSource(language);
    c.designWindow->startPage()->hide();
    c.designWindow->hide();
    languageEditor->show();
    languageEditor->applySyntax();

    setToolbarState(language == Language::Css ? ShellMoment::CssStart : ShellMoment::OtherLanguageStart);
    c.projectTabs->show();
    showLanguagePage(language);
}

// Asks before a start clears a source that holds text. Whatever the answer,
// the start goes on; only Yes clears.
bool MainWindow::confirmClearSource(Language language) {
    if (m_project->isEmpty(language)) return false;
    const Answer answer =
        messageBox(this, clearEditorQuestion(), MessageFlags::YesNoCancelWarning, QStringLiteral("警告"));
    if (answer != Answer::Yes) return false;
    m_project->resetText(language, {});
    return true;
}

void MainWindow::showProjectPage(Language language) {
    m_controls.projectTabs->show();
    editor(language)->show();
    showLanguagePage(language);
}

void MainWindow::showLanguagePage(Language language) {
    const int page = indexOf(language);
    m_changingPageItself = true;
    m_controls.projectTabs->setTabVisible(page, true);
    m_changingPageItself = false;
    setProjectPage(page);
}

// Changes the current project page without running the page-chosen command,
// which belongs to the user's own choice of a page.
void MainWindow::setProjectPage(int page) {
    m_changingPageItself = true;
    m_controls.projectTabs->setCurrentIndex(page);
    m_changingPageItself = false;
}

void MainWindow::onProjectPageChosen(int page) {
    auto& c = m_controls;
    if (page < 0) return;
    if (page == 0) {
        editor(Language::Html)->show();
        c.componentBox->show();
        setToolbarState(ShellMoment::PageZeroChosen);
        m_currentLanguage = QStringLiteral("HTML");
        c.designWindow->show();
        c.designWindow->raise();
        return;
    }
    const Language language = languageAt(page);
    editor(language)->show();
    c.componentBox->hide();
    setToolbarState(ShellMoment::OtherPageChosen);
    m_currentLanguage = languageCode(language);
    c.designWindow->hide();
}

// A click on either box ticks it and unticks the other, so clicking the
// ticked box leaves it ticked.
void MainWindow::onChineseModeClicked() { setMode(Mode::Chinese); }

void MainWindow::onEnglishModeClicked() { setMode(Mode::English); }

void MainWindow::setMode(Mode mode) { m_document->setMode(mode); }

// The page's and the style sheet's editors offer the keywords of the mode.
void MainWindow::offerKeywords(Mode mode) {
    editor(Language::Html)->setCompletionWords(completionWords(mode, CompletionSource::Page));
    editor(Language::Css)->setCompletionWords(completionWords(mode, CompletionSource::StyleSheet));
}

void MainWindow::showMode(Mode mode) {
    m_controls.chineseMode->setChecked(mode == Mode::Chinese);
    m_controls.englishMode->setChecked(mode == Mode::English);
}

void MainWindow::placeDesignWindowForStartPage() {
    DesignWindow* window = m_controls.designWindow;
    window->setPlacement(QRect(kStartPageOffset, kStartDesignWindowSize));
    // Before the main window is shown its areas have no size yet; it fits the
    // design window once they are laid out.
    if (isVisible()) fitDesignWindow();
}

PageSettings MainWindow::newPageSettings() { return qingwu::newPageSettings(); }

// The design window stays inside the project area and left of the component
// box when the box is shown, whatever the window's size.
void MainWindow::fitDesignWindow() {
    const auto& c = m_controls;
    QRect area = c.centre->rect();
    if (c.componentBox->isVisibleTo(c.centre)) {
        const QPoint boxLeft = c.componentBox->mapTo(c.centre, QPoint(0, 0));
        area.setRight(boxLeft.x() - 4);
    }
    c.designWindow->keepInside(area);
}

void MainWindow::popupMenuAtMouse(QMenu* menu) { menu->popup(QCursor::pos()); }

void MainWindow::showNotWrittenYet() { messageBox(this, QStringLiteral("目前还没有写，")); }

// Back from the code to the design: the component box comes back with the
// page it places components on.
void MainWindow::showDesignWindowAndHtml() {
    editor(Language::Html)->show();
    if (m_controls.designWindow->startPage()->isHidden()) m_controls.componentBox->show();
    m_controls.designWindow->show();
    m_controls.designWindow->raise();
    m_controls.functionTabs->setCurrentIndex(kPropertyPage);
}

void MainWindow::showCodeArea() {
    m_currentLanguage = QStringLiteral("HTML");
    // A page designed and never given code shows the code its design makes.
    m_road->pageCode().generateWhenEmpty();
    editor(Language::Html)->show();
    m_controls.componentBox->hide();
    m_controls.designWindow->hide();
}

QString MainWindow::compiledPagePath() const {
    QString path = m_document->lastCompiledPagePath();
    // The extension may have been typed in either letter case (页.汀html).
    const QString projectExtension = sourceExtension(Language::Html);
    if (path.endsWith(projectExtension, Qt::CaseInsensitive)) path.chop(projectExtension.size());
    return path + QStringLiteral(".html");
}

// The compiled page when there is one; before the first compile (or when the
// page has been removed) the user picks the page to show.
QString MainWindow::pageToShow() {
    const QString compiled = compiledPagePath();
    if (QFileInfo(compiled).isFile()) return compiled;
    return openFileDialog(this, QStringLiteral("选择要打开的网页"), QStringLiteral("网页文件|*.html;*.htm"));
}

void MainWindow::runCompiledPage() {
    const QString page = pageToShow();
    if (page.isEmpty()) return;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    m_controls.hyperlink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(), page.toHtmlEscaped()));
    if (!QDesktopServices::openUrl(url)) {
        messageBox(this, QStringLiteral("无法用系统的网页浏览器打开：") + page, MessageFlags::OkWarning);
    }
}

void MainWindow::previewCompiledPage() {
    const QString page = pageToShow();
    if (page.isEmpty()) return;
    m_controls.browser->setProjectFiles(namedFilesOnDisk(model()));
    m_controls.browser->showFile(QFileInfo(page).absoluteFilePath());
    m_controls.infoTabs->setCurrentIndex(kBrowserPage);
}

void MainWindow::showHelpWindow() {
    if (!m_helpWindow) {
        m_helpWindow = new TextWindow(QStringLiteral("帮助窗口"), QStringLiteral("帮助"), QSize(760, 600),
                                      QStringLiteral(":/qingwu/help/help.html"), this);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void MainWindow::showChangeLogWindow() {
    if (!m_changeLogWindow) {
        m_changeLogWindow = new TextWindow(QStringLiteral("升级报告窗口"), QStringLiteral("升级报告"), QSize(639, 493),
                                           QStringLiteral(":/qingwu/changelog.txt"), this);
    }
    m_changeLogWindow->show();
    m_changeLogWindow->raise();
    m_changeLogWindow->activateWindow();
}

void MainWindow::exitProgram() { close(); }

}  // namespace qingwu::app
