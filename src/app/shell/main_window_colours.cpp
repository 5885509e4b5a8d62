// The main window's interface colours: the parts each of the twenty items
// colours, the colours of the settings file at start-up, and the settings
// window that changes them.

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "platform/colour_picker.h"
#include "platform/dialogs.h"
#include "properties/property_grid.h"
#include "shell/banner.h"
#include "shell/main_window.h"
#include "tools/interface_colour_file.h"
#include "tools/settings_window.h"

namespace qingwu::app {
namespace {

using Part = QWidget* (*)(const MainWindowControls&);

// The parts of the window an item colours, and the colour role it sets.
struct Target {
    int item;
    Part part;
    QPalette::ColorRole role;
};

const Target kTargets[] = {
    {1, [](const MainWindowControls& c) -> QWidget* { return c.upperToolbar; }, QPalette::Window},
    {2, [](const MainWindowControls& c) -> QWidget* { return c.lowerToolbar; }, QPalette::Window},
    {2, [](const MainWindowControls& c) -> QWidget* { return c.chineseMode; }, QPalette::Window},
    {2, [](const MainWindowControls& c) -> QWidget* { return c.englishMode; }, QPalette::Window},
    {2, [](const MainWindowControls& c) -> QWidget* { return c.banner; }, QPalette::Window},
    {3, [](const MainWindowControls& c) -> QWidget* { return c.chineseMode; }, QPalette::WindowText},
    {3, [](const MainWindowControls& c) -> QWidget* { return c.englishMode; }, QPalette::WindowText},
    {3, [](const MainWindowControls& c) -> QWidget* { return c.banner; }, QPalette::WindowText},
    {4, [](const MainWindowControls& c) -> QWidget* { return c.infoPane; }, QPalette::Base},
    {5, [](const MainWindowControls& c) -> QWidget* { return c.infoPane; }, QPalette::Text},
    {6, [](const MainWindowControls& c) -> QWidget* { return c.monitor; }, QPalette::Base},
    {7, [](const MainWindowControls& c) -> QWidget* { return c.monitor; }, QPalette::Text},
    {8, [](const MainWindowControls& c) -> QWidget* { return c.propertyGrid; }, QPalette::Base},
    {9, [](const MainWindowControls& c) -> QWidget* { return c.propertyGrid; }, QPalette::Text},
    {12, [](const MainWindowControls& c) -> QWidget* { return c.componentBox; }, QPalette::Window},
    {13, [](const MainWindowControls& c) -> QWidget* { return c.componentBox; }, QPalette::WindowText},
    {14, [](const MainWindowControls& c) -> QWidget* { return c.examplesList; }, QPalette::Base},
    {15, [](const MainWindowControls& c) -> QWidget* { return c.examplesList; }, QPalette::Text},
    {16, [](const MainWindowControls& c) -> QWidget* { return c.eventsList; }, QPalette::Base},
    {17, [](const MainWindowControls& c) -> QWidget* { return c.eventsList; }, QPalette::Text},
    {18, [](const MainWindowControls& c) -> QWidget* { return c.referenceTree; }, QPalette::Base},
    {19, [](const MainWindowControls& c) -> QWidget* { return c.referenceTree; }, QPalette::Text},
    {20, [](const MainWindowControls& c) -> QWidget* { return c.projectTabs; }, QPalette::Window},
};

// The palette reaches the part's children (a list's viewport, the grid's
// cells and overlays) unless they set the role themselves. A background
// fills the part with its window colour (a toolbar's own background role is
// the button colour, which its buttons keep).
void paint(QWidget* part, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = part->palette();
    palette.setColor(role, colour);
    part->setPalette(palette);
    if (role == QPalette::Window) {
        part->setBackgroundRole(QPalette::Window);
        part->setAutoFillBackground(true);
    }
    // A text box or list draws its text area on its viewport, which keeps a
    // palette of its own once the style has polished it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(part)) {
        QPalette inner = area->viewport()->palette();
        inner.setColor(role, colour);
        area->viewport()->setPalette(inner);
    }
}

constexpr int kHeadingItem = 10;
constexpr int kSplitterItem = 11;
constexpr int kMainItem = 20;

}  // namespace

void MainWindow::applyInterfaceColour(int item, std::uint32_t value) {
    const QColor colour = colourOfValue(value);
    // The main window first: the project tabs then take its background.
    if (item == kMainItem) paint(this, QPalette::Window, colour);
    for (const Target& target : kTargets) {
        if (target.item == item) paint(target.part(m_controls), target.role, colour);
    }
    if (item == kHeadingItem) m_propertyGrid->setHeadingColour(colour);
    if (item == kSplitterItem) {
        m_controls.splitter->setStyleSheet(
            QStringLiteral("QSplitter::handle { background-color: %1; }").arg(colour.name()));
    }
}

void MainWindow::applyInterfaceColours() {
    const InterfaceColours colours = readInterfaceColours(m_colourFile->read());
    for (int n = 1; n <= kInterfaceColourCount; ++n) applyInterfaceColour(n, colours[static_cast<size_t>(n - 1)]);
}

void MainWindow::setInterfaceColourFile(const InterfaceColourFile& file) {
    m_colourFile = std::make_unique<InterfaceColourFile>(file);
}

SettingsWindow* MainWindow::settingsWindow() const { return m_settingsWindow; }

// One settings window at a time; it opens with the file's colours and boxes.
void MainWindow::showSettingsWindow() {
    if (!m_settingsWindow) {
        const IniFile file = m_colourFile->read();
        m_settingsWindow = new SettingsWindow(readInterfaceColours(file), readSetBoxes(file), this);
        connect(m_settingsWindow, &SettingsWindow::colourApplied, this, &MainWindow::applyInterfaceColour);
        connect(m_settingsWindow, &SettingsWindow::confirmed, this, &MainWindow::onSettingsConfirmed);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

// Only a written file is reported as done; a failed write says why in the
// information pane and leaves the window open to try again.
void MainWindow::onSettingsConfirmed(const InterfaceColours& colours, const SetBoxes& ticked) {
    const FileResult saved = m_colourFile->save(colours, ticked);
    if (!saved.ok) {
        m_controls.infoTabs->setCurrentIndex(0);
        reportInfo(QStringLiteral("界面颜色没有保存：") + m_colourFile->path() + QStringLiteral("：") +
                   QString::fromStdString(saved.error));
        return;
    }
    messageBox(this, QStringLiteral("设置完成！"));
    m_settingsWindow->close();
}

}  // namespace qingwu::app
