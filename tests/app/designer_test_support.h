#pragma once
// A design surface on its own for tests: a design window, a component box,
// a page model and a property grid stand-in that records what it was asked
// to show; and mouse events delivered as the toolkit delivers them, to the
// widget under the pointer, which keeps getting them until the release.

#include <QGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <memory>
#include <vector>

#include "designer/component_box.h"
#include "designer/design_surface.h"
#include "designer/design_window.h"
#include "designer/grid_views.h"
#include "document/page_document.h"
#include "model/page_model.h"

namespace qingwu::test {

struct RecordingGrid : app::GridViews {
    int windowViews = 0;
    std::vector<ControlRef> componentViews;
    std::vector<QRect> geometries;

    void showWindowView() override { ++windowViews; }
    void showComponentView(ControlRef ref) override { componentViews.push_back(ref); }
    void showGeometry(const Component& c) override { geometries.emplace_back(c.left, c.top, c.width, c.height); }
};

class SurfaceFixture {
public:
    SurfaceFixture();
    ~SurfaceFixture();

    QWidget* surfaceWidget() const { return window->surface(); }

    // The mouse on the surface, at surface positions.
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(QPoint to);
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void dragFrom(QPoint from, QPoint to);

    void pick(ComponentKind kind);
    // Picks the kind and drags a frame: the new component's handle.
    ControlRef place(ComponentKind kind, QRect frame);

    Component& component(ControlRef ref) { return *model.component(ref); }
    QRect placeOf(ControlRef ref) {
        const Component& c = component(ref);
        return {c.left, c.top, c.width, c.height};
    }

    // Held during every mouse event sent (Alt: a drag does not snap).
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    std::unique_ptr<QWidget> top;
    app::DesignWindow* window = nullptr;
    QGroupBox* groupBox = nullptr;
    app::ComponentBox* box = nullptr;
    app::PageDocument document;
    PageModel& model = document.model();
    RecordingGrid grid;
    app::DesignSurface* surface = nullptr;

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);
    QPointer<QWidget> m_grabber;  // the widget that took the press
    Qt::MouseButtons m_buttons;
};

}  // namespace qingwu::test
