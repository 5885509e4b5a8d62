#pragma once
// The dotted frame that follows the mouse while a new component's place is
// dragged out: drawn on a see-through layer above the components, so it
// never paints into them and vanishes without a trace.

#include <QRect>
#include <QWidget>

namespace qingwu::app {

class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* surface);
    // Shows the frame between two corners, in the surface's coordinates.
    void showBetween(QPoint from, QPoint to);
    void clear();
    QRect frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_frame;
};

}  // namespace qingwu::app
