// The tool windows of the main window: the colour tool, the find window and
// the page checker's list.

#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "commands/page_road.h"
#include "designer/design_window.h"
#include "platform/code_editor.h"
#include "shell/main_window.h"
#include "tools/check_pane.h"
#include "tools/colour_tool.h"
#include "tools/find_window.h"

namespace qingwu::app {
namespace {

constexpr int kCheckPage = 3;     // the information tabs' page of the checker's list
constexpr int kPropertyPage = 3;  // the function tabs' page of the property grid

}  // namespace

void MainWindow::showColourTool() {
    if (!m_colourTool) m_colourTool = new ColourTool(this);
    m_colourTool->show();
    m_colourTool->raise();
    m_colourTool->activateWindow();
}

void MainWindow::showFindWindow() {
    if (!m_findWindow) {
        m_findWindow = new FindWindow(editor(Language::Html), this);
        connect(m_findWindow, &FindWindow::htmlCodeWanted, this, &MainWindow::showHtmlCode);
        connect(m_findWindow, &FindWindow::report, this, [this](const QString& line) {
            m_controls.infoTabs->setCurrentIndex(0);
            reportInfo(line);
        });
    }
    m_findWindow->show();
    m_findWindow->raise();
    m_findWindow->activateWindow();
}

void MainWindow::showHtmlCode() {
    showProjectPage(Language::Html);
    showCodeArea();
}

// ---- The page checker ------------------------------------------------------

void MainWindow::connectChecker() {
    CheckPane* pane = m_controls.checkPane;
    CheckCommands& checker = m_road->checker();
    connect(pane, &CheckPane::checkRequested, this, [&checker] { checker.checkPage(); });
    connect(pane, &CheckPane::goToRequested, this, [&checker](int row) { checker.goTo(row); });
    connect(pane, &CheckPane::fixRequested, this, [&checker](int row) { checker.fix(row); });
}

// The property grid is enabled exactly while a page is designed.
bool MainWindow::pageOpen() const { return m_controls.propertyGrid->isEnabled(); }

void MainWindow::showProblems(const std::vector<PageProblem>& problems, const QString& summary, bool inFront) {
    m_controls.checkPane->setProblems(problems, summary);
    if (!inFront) return;
    m_controls.infoTabs->setCurrentIndex(kCheckPage);
    m_controls.checkPane->focusList();
}

void MainWindow::showDesignAt(int row) {
    auto& c = m_controls;
    // Another language's page in front: the page's tab, as a click on it.
    if (c.projectTabs->currentIndex() != 0) c.projectTabs->setCurrentIndex(0);
    // From the code area the design comes back; a design in front stays as it is.
    if (c.designWindow->isVisible()) c.functionTabs->setCurrentIndex(kPropertyPage);
    else showDesignWindowAndHtml();
    if (row <= 0) {
        c.designWindow->surface()->setFocus(Qt::OtherFocusReason);
        return;
    }
    c.propertyGrid->setCurrentCell(row, 1);
    c.propertyGrid->scrollToItem(c.propertyGrid->item(row, 1));
    c.propertyGrid->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showCodeLine(int line) {
    showHtmlCode();
    CodeEditor* code = editor(Language::Html);
    const int at = std::clamp(line - 1, 0, std::max(0, code->lines() - 1));
    QString text = code->text(at);
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    code->setSelection(at, 0, at, static_cast<int>(text.size()));
    code->ensureLineVisible(at);
    code->setFocus(Qt::OtherFocusReason);
}

}  // namespace qingwu::app
