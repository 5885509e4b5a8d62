// The design surface on the main window: the component box's labels, the
// components on the design window, and the property grid views they show.

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>

#include "designer/component_box.h"
#include "designer/start_page.h"
#include "model/component_record.h"
#include "platform/colour_picker.h"
#include "text/text.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "document/page_document.h"
#include "designer/grid_views.h"
#include "shell/design_window_info.h"
#include "properties/property_editing.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"

namespace qingwu::app {
namespace {

constexpr int kPropertyPage = 3;  // the function tabs' page of the property grid

// The design surface's calls on the property grid. The grid follows the
// document's selection and changes by itself, so only bringing its page to
// the front is left to do here.
class PropertyGridViews : public QObject, public GridViews {
public:
    PropertyGridViews(QTabWidget* tabs, QObject* parent)
        : QObject(parent), m_tabs(tabs) {}

    void showWindowView() override {}
    void showComponentView(ControlRef) override {}
    void showGeometry(const Component&) override {}
    void showPropertyPage() override { m_tabs->setCurrentIndex(kPropertyPage); }

private:
    QTabWidget* m_tabs;  // 功能高级选择夹
};

}  // namespace

void MainWindow::buildDesignSurface() {
    auto& c = m_controls;
    auto* box = new ComponentBox(c.componentBox);
    auto* views = new PropertyGridViews(c.functionTabs, this);
    m_designSurface = new DesignSurface(c.designWindow, box, *m_document, *views, this);
    connect(m_propertyGrid, &PropertyGrid::hideHandlesRequested, m_designSurface, &DesignSurface::hideHandles);
    new PropertyEditing(m_propertyGrid, *m_document, [this](const QString& line) { reportInfo(line); }, this);
    m_designSurface->onDesignWindowCreated();
}

// ---- What the commands ask of the design window ----------------------------

bool MainWindow::startPageShown() const { return !m_controls.designWindow->startPage()->isHidden(); }

void MainWindow::hideStartPage() { m_controls.designWindow->startPage()->hide(); }

void MainWindow::hideDesignWindow() { m_controls.designWindow->hide(); }

void MainWindow::showDesignWindow() {
    DesignWindow* window = m_controls.designWindow;
    window->startPage()->hide();
    window->setResizable(false);
    window->show();
    window->raise();
    m_controls.propertyGrid->setEnabled(true);
}

void MainWindow::clearDesign() { m_designSurface->clearComponents(); }

void MainWindow::showComponentBox() { m_controls.componentBox->show(); }

void MainWindow::hideComponentBox() { m_controls.componentBox->hide(); }

void MainWindow::showWholePage() {
    keepPageWindowReachable();
    showPageWindow();
    m_designSurface->showModel();
    m_propertyGrid->refresh();
}

// The design window as the page's settings have it: its title, place and
// size, colour and picture.
void MainWindow::showPageWindow() {
    const PageSettings& s = model().settings;
    DesignWindow* window = m_controls.designWindow;
    window->setTitle(QString::fromStdString(s.title));
    window->setPlacement(QRect(s.left, s.top, s.width, s.height));
    // The page's colour is kept as its colour text followed by the colour value.
    const std::string_view value = s.windowColourValue;
    const auto colour = static_cast<std::uint32_t>(parseNumber(value.substr(colourTextOf(value).size())));
    window->showBackground(colourOfValue(colour), QString::fromStdString(s.backgroundPicturePath));
}

// An opened page's window goes where it was saved (as the window line says),
// kept inside the project area so that it can always be reached; a page that
// gives its window no size takes a new page's place and size. This is the
// page's first state, not a change of it, so no undo step; from here on the
// window follows the page's settings and a resize by the user is a change
// of them.
void MainWindow::keepPageWindowReachable() {
    PageSettings& s = model().settings;
    if (s.width <= 0 || s.height <= 0) {
        const PageSettings fresh = newPageSettings();
        s.left = fresh.left;
        s.top = fresh.top;
        s.width = fresh.width;
        s.height = fresh.height;
        return;
    }
    const QRect area = m_controls.centre->rect();
    s.left = std::clamp(s.left, 0, std::max(0, area.width() - 40));
    s.top = std::clamp(s.top, 0, std::max(0, area.height() - 40));
}

// The user dragged the window's resize grip: the page's size changes, one
// undo step for the whole drag.
void MainWindow::onDesignWindowResizedByUser() {
    fitDesignWindow();
    // The phone view's window is a phone's width: the page's size is the
    // desktop's.
    if (startPageShown() || m_controls.designWindow->isHidden() || m_document->phoneView()) return;
    const QSize size = m_controls.designWindow->wantedSize();
    PageSettings after = model().settings;
    after.width = size.width();
    after.height = size.height();
    m_document->changeSettings(after, QStringLiteral("调整窗口大小"), PageDocument::kWindowResize);
}

}  // namespace qingwu::app
