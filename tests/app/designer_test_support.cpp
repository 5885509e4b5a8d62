/*
 * Builds a top-level widget that holds a design window, a component box inside a group box, and a
 * design surface wired to the fixture's document and recording grid. It then drives that surface
 * with mouse events of its own. A press goes to the widget under the pointer, which becomes the
 * grabber. Moves and the release go to the grabber until the release clears it. `place` picks a
 * kind from the box, drags out its frame, and returns the model's current component of that kind.
 */
#include "designer_test_support.h"

#include <QApplication>
#include <QLabel>

#include "designer/start_page.h"

namespace qingwu::test {

SurfaceFixture::SurfaceFixture() : top(std::make_unique<QWidget>()) {
    top->resize(900, 640);
    window = new app::DesignWindow(top.get());
    window->setPlacement(QRect(10, 10, 640, 480));
    window->startPage()->hide();
    groupBox = new QGroupBox(QStringLiteral("组件箱"), top.get());
    groupBox->setGeometry(700, 10, 123, 220);
    box = new app::ComponentBox(groupBox);
    surface = new app::DesignSurface(window, box, document, grid, top.get());
    top->show();
    if (!QTest::qWaitForWindowExposed(top.get())) qWarning("the design window was not shown");
    surface->onDesignWindowCreated();
}

SurfaceFixture::~SurfaceFixture() = default;

void SurfaceFixture::send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* surfaceWidget = window->surface();
    // While a press is held, the grabber takes every event. Otherwise the child at the point takes
    // it, or the surface where it has none.
    QWidget* receiver = m_grabber;
    if (!receiver) {
        receiver = surfaceWidget->childAt(at);
        if (!receiver) receiver = surfaceWidget;
    }
    // Positions become local to the receiver. For example, a direct child at (100,50) gets surface
    // point (110,60) as (10,10).
    const QPoint local = receiver->mapFrom(surfaceWidget, at);
    QMouseEvent event(type, QPointF(local), QPointF(receiver->mapToGlobal(local)), button, buttons, modifiers);
    QApplication::sendEvent(receiver, &event);
    if (type == QEvent::MouseButtonPress) m_grabber = receiver;
}

void SurfaceFixture::press(QPoint at, Qt::MouseButton button) {
    // The grabber is cleared first, so the press goes to the widget under the pointer.
    m_grabber = nullptr;
    m_buttons = button;
    send(QEvent::MouseButtonPress, at, button, m_buttons);
}

void SurfaceFixture::moveTo(QPoint to) { send(QEvent::MouseMove, to, Qt::NoButton, m_buttons); }

void SurfaceFixture::release(QPoint at, Qt::MouseButton button) {
    // The buttons are cleared before sending, so the release carries no held buttons.
    m_buttons = Qt::NoButton;
    send(QEvent::MouseButtonRelease, at, button, m_buttons);
    m_grabber = nullptr;
}

void SurfaceFixture::click(QPoint at, Qt::MouseButton button) {
    press(at, button);
    release(at, button);
}

void SurfaceFixture::dragFrom(QPoint from, QPoint to) {
    press(from);
    // A drag from (10,10) to (50,30) passes through (30,20) first.
    moveTo((from + to) / 2);
    moveTo(to);
    release(to);
}

void SurfaceFixture::pick(ComponentKind kind) { QTest::mouseClick(box->label(kind), Qt::LeftButton); }

ControlRef SurfaceFixture::place(ComponentKind kind, QRect frame) {
    pick(kind);
    // The drag ends at the top-left plus the size. QRect(10,10,100,40) drags to (110,50), one past
    // bottomRight().
    dragFrom(frame.topLeft(), frame.topLeft() + QPoint(frame.width(), frame.height()));
    return model.current(kind);
}

}  // namespace qingwu::test
