// The tool windows of the main window: the colour tool and the find window.

#include <QGroupBox>
#include <QTabWidget>

#include "designer/design_window.h"
#include "platform/code_editor.h"
#include "shell/main_window.h"
#include "tools/colour_tool.h"
#include "tools/find_window.h"

namespace qingwu::app {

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

}  // namespace qingwu::app
