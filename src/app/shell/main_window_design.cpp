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

void MainWindow::showWholePage() {
    const PageSettings& s = model().settings;
    DesignWindow* window = m_controls.designWindow;
    window->setTitle(QString::fromStdString(s.title));
    // The page's window goes where it was saved (as the window line says),
    // kept inside the project area so that it can always be reached.
    if (s.width > 0 && s.height > 0) {
        const QRect area = m_controls.centre->rect();
        const QPoint place(std::clamp(s.left, 0, std::max(0, area.width() - 40)),
                           std::clamp(s.top, 0, std::max(0, area.height() - 40)));
        window->setPlacement(QRect(place, QSize(s.width, s.height)));
    }
    // The page's colour is kept as its colour text followed by the colour value.
    const std::string_view value = s.windowColourValue;
    const auto colour = static_cast<std::uint32_t>(parseNumber(value.substr(colourTextOf(value).size())));
    window->showBackground(colourOfValue(colour), QString::fromStdString(s.backgroundPicturePath));
    m_designSurface->showModel();
    takePageStartSettings();
    m_propertyGrid->refresh();
}

// The window's place, size and title as a page starts with them: a new page
// takes them from where the window stands, an opened one from where it was
// put (kept inside the project area). They are the page's first state, not
// a change of it, so no undo step; from here on the window follows the
// page's settings and a resize by the user is a change of them.
void MainWindow::takePageStartSettings() {
    const PageSettings shown = designWindowSettings();
    PageSettings& settings = model().settings;
    settings.title = shown.title;
    settings.left = shown.left;
    settings.top = shown.top;
    settings.width = shown.width;
    settings.height = shown.height;
    settings.windowColourValue = shown.windowColourValue;
}

// The user dragged the window's resize grip: the page's size changes, one
// undo step for the whole drag.
void MainWindow::onDesignWindowResizedByUser() {
    fitDesignWindow();
    if (startPageShown() || m_controls.designWindow->isHidden()) return;
    const QSize size = m_controls.designWindow->wantedSize();
    PageSettings after = model().settings;
    after.width = size.width();
    after.height = size.height();
    m_document->changeSettings(after, QStringLiteral("调整窗口大小"), PageDocument::kWindowResize);
}

PageSettings MainWindow::designWindowSettings() const {
    const DesignWindowInfo info = windowInfoOf(*m_controls.designWindow);
    PageSettings s;
    s.title = info.caption.toStdString();
    s.left = info.geometry.x();
    s.top = info.geometry.y();
    s.width = info.geometry.width();
    s.height = info.geometry.height();
    // The colour as the layout keeps it: its colour text and its value.
    const std::uint32_t colour = info.backgroundColour & 0xFFFFFFu;
    s.windowColourValue = colourText(colour) + std::to_string(colour);
    return s;
}

}  // namespace qingwu::app
