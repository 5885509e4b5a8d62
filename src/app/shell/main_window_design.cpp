// The design surface on the main window: the component box's labels, the
// components on the design window, and the property grid views they show.

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "designer/component_box.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "designer/grid_views.h"
#include "properties/design_window_info.h"
#include "properties/property_editing.h"
#include "properties/property_grid.h"
#include "shell/main_window.h"

namespace qingwu::app {
namespace {

constexpr int kPropertyPage = 3;  // the function tabs' page of the property grid

// The design surface's calls on the property grid.
class PropertyGridViews : public QObject, public GridViews {
public:
    PropertyGridViews(PropertyGrid* grid, const DesignWindow* window, QTabWidget* tabs, QObject* parent)
        : QObject(parent), m_grid(grid), m_window(window), m_tabs(tabs) {}

    void showWindowView() override { m_grid->showWindowView(windowInfoOf(*m_window)); }
    void showComponentView(ControlRef ref) override { m_grid->showComponent(ref); }
    void showGeometry(const Component& component) override { m_grid->showGeometry(component); }
    QString inputModeText() const override {
        const QComboBox* chooser = m_grid->comboOverlay(PropertyGrid::Overlay::InputMode);
        return chooser ? chooser->currentText() : QStringLiteral("单行输入");
    }
    void showPropertyPage() override { m_tabs->setCurrentIndex(kPropertyPage); }

private:
    PropertyGrid* m_grid;
    const DesignWindow* m_window;
    QTabWidget* m_tabs;  // 功能高级选择夹
};

}  // namespace

void MainWindow::buildDesignSurface() {
    auto& c = m_controls;
    auto* box = new ComponentBox(c.componentBox);
    auto* views = new PropertyGridViews(m_propertyGrid, c.designWindow, c.functionTabs, this);
    m_designSurface = new DesignSurface(c.designWindow, box, *m_document, *views, this);
    connect(m_propertyGrid, &PropertyGrid::hideHandlesRequested, m_designSurface, &DesignSurface::hideHandles);
    new PropertyEditing(m_propertyGrid, m_designSurface, [this](const QString& line) { reportInfo(line); }, this);
    m_designSurface->onDesignWindowCreated();
}

}  // namespace qingwu::app
