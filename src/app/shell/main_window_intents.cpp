// What the page's commands ask of the window: its panes, the event chooser,
// the project tabs' captions and the modal dialogs over the window.

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>

#include "platform/browser_pane.h"
#include "platform/dialogs.h"
#include "platform/languages.h"
#include "shell/main_window.h"

namespace qingwu::app {
namespace {

// The information tabs' pages.
constexpr int kInformationPage = 0;
// Must follow the order in which buildInfoTabs adds the information tabs: information 0, browser
// 1, compile monitor 2, check 3.
constexpr int kBrowserPage = 1;  // "浏览测试网页"
// "编译" on the upper toolbar.
constexpr int kUpperCompileButton = 4;

}  // namespace

// Appends one line and keeps the earlier ones, while setInfoText replaces the pane's whole text.
void MainWindow::reportInfo(const QString& line) { m_controls.infoPane->appendPlainText(line); }

void MainWindow::setInfoText(const QString& text) { m_controls.infoPane->setPlainText(text); }

void MainWindow::showInfoPane() { m_controls.infoTabs->setCurrentIndex(kInformationPage); }

void MainWindow::showMonitorText(const QString& text) { m_controls.monitor->setPlainText(text); }

// The project files are handed over before the page is shown. The tab switches only when showPage
// succeeds; otherwise the current tab stays and the caller gets false.
bool MainWindow::showPageInBrowser(const QByteArray& page, const QUrl& base, const QStringList& files) {
    m_controls.browser->setProjectFiles(files);
    if (!m_controls.browser->showPage(page, base)) return false;
    m_controls.infoTabs->setCurrentIndex(kBrowserPage);
    return true;
}

// No item is shown until one is chosen; choosing the item already shown is a
// choice too.
void MainWindow::setEventChoices(const QStringList& items, std::function<void(const QString&)> chosen) {
    QComboBox* chooser = m_controls.eventChooser;
    // Drops every earlier connection from activated to this window, so a new list never also runs
    // the previous list's callback.
    disconnect(chooser, &QComboBox::activated, this, nullptr);
    chooser->clear();
    chooser->addItems(items);
    // Index -1 leaves the box blank until a choice. activated, unlike currentIndexChanged, also
    // fires when the shown item is picked again.
    chooser->setCurrentIndex(-1);
    // The lambda owns the moved callback and turns the chosen index back into the item's text.
    connect(chooser, &QComboBox::activated, this,
            [chooser, chosen = std::move(chosen)](int index) { chosen(chooser->itemText(index)); });
}

void MainWindow::recordEvent(const QString& item) { m_controls.eventsList->addItem(item); }

// The compile button is found by its place among the upper toolbar's actions. Adding or reordering
// actions before it changes which action gets enabled.
void MainWindow::enableCompiling() { upperActions().at(kUpperCompileButton)->setEnabled(true); }

void MainWindow::tell(const QString& text) { messageBox(this, text); }

void MainWindow::warn(const QString& text) { messageBox(this, text, MessageFlags::OkWarning); }

// Only Yes gives true; No and closing the box give false.
bool MainWindow::askYesNo(const QString& question) {
    return messageBox(this, question, MessageFlags::YesNoWarning, QStringLiteral("警告")) == Answer::Yes;
}

Choice MainWindow::askYesNoCancel(const QString& question) {
    // Any answer other than Yes or No falls to Cancel.
    switch (messageBox(this, question, MessageFlags::YesNoCancelWarning, QStringLiteral("警告"))) {
        case Answer::Yes: return Choice::Yes;
        case Answer::No: return Choice::No;
        default: return Choice::Cancel;
    }
}

QString MainWindow::askOpenFileName(const QString& title, const QString& filter) {
    return openFileDialog(this, title, filter);
}

QString MainWindow::askSaveFileName(const QString& title, const QString& filter, const QString& extension) {
    return saveFileDialog(this, title, filter, extension);
}

QString MainWindow::askNewFileName(const QString& title, const QString& filter, const QString& extension,
                                   const QString& proposedName, const QString& alsoReplaced) {
    return askNewFilePath(this, title, filter, extension, proposedName, alsoReplaced);
}

QString MainWindow::askFolder(const QString& prompt) { return browseForFolder(this, prompt); }

// An empty optional is what callers such as startOtherLanguage read as a cancel, apart from any
// text, even empty, that was entered.
std::optional<QString> MainWindow::askText(const QString& prompt, const QString& title, const QString& initial) {
    return inputBox(this, prompt, title, initial);
}

}  // namespace qingwu::app
