#include "designer/selection_overlay.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace qingwu::app {

SelectionOverlay::SelectionOverlay(QWidget* surface) : QWidget(surface) {
    setObjectName(QStringLiteral("选择层"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Always there and see-through: a change repaints only where the old
    // and the new lines lie, never the whole design.
    setGeometry(surface->rect());
    surface->installEventFilter(this);
    show();
}

bool SelectionOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// A few lines repaint only where they lie. Many (a large selection) repaint
// the box around them in one piece: a region of thousands of rings costs
// more to build, and to clip against every component below, than the
// pixels it spares.
QRegion SelectionOverlay::drawnArea() const {
    constexpr size_t kFewLines = 32;
    if (m_frames.size() + m_veils.size() + m_guides.size() <= kFewLines) return drawnRegion();
    return drawnBounds();
}

QRect SelectionOverlay::drawnBounds() const {
    QRect bounds;
    for (const QRect& frame : m_frames) bounds |= frame.adjusted(-3, -3, 2, 2);
    for (const QRect& veil : m_veils) bounds |= veil;
    for (const Guide& g : m_guides) {
        bounds |= g.vertical ? QRect(g.position - 1, g.from, 3, g.to - g.from + 1)
                             : QRect(g.from, g.position - 1, g.to - g.from + 1, 3);
    }
    return bounds;
}

QRegion SelectionOverlay::drawnRegion() const {
    QRegion region;
    for (const QRect& frame : m_frames) {
        const QRect outer = frame.adjusted(-3, -3, 2, 2);
        region += QRegion(outer).subtracted(QRegion(outer.adjusted(2, 2, -2, -2)));
    }
    for (const QRect& veil : m_veils) region += veil;
    for (const Guide& g : m_guides) {
        region += g.vertical ? QRect(g.position - 1, g.from, 3, g.to - g.from + 1)
                             : QRect(g.from, g.position - 1, g.to - g.from + 1, 3);
    }
    return region;
}

void SelectionOverlay::keepOnTop() { raise(); }

void SelectionOverlay::showFrames(std::vector<QRect> frames) {
    if (frames == m_frames) return;
    const QRegion before = drawnArea();
    m_frames = std::move(frames);
    update(before + drawnArea());
}

void SelectionOverlay::showGuides(std::vector<Guide> guides) {
    if (guides == m_guides) return;
    const QRegion before = drawnArea();
    m_guides = std::move(guides);
    update(before + drawnArea());
}

void SelectionOverlay::showVeils(std::vector<QRect> veils) {
    if (veils == m_veils) return;
    const QRegion before = drawnArea();
    m_veils = std::move(veils);
    update(before + drawnArea());
}

void SelectionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Faded, with a dashed edge: there on the desktop, not on phones.
    for (const QRect& veil : m_veils) {
        painter.fillRect(veil, QColor(255, 255, 255, 170));
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DotLine));
        painter.drawRect(veil.adjusted(0, 0, -1, -1));
    }
    painter.setPen(QPen(QColor(0x40, 0x80, 0xE0), 1, Qt::DashLine));
    for (const QRect& frame : m_frames) painter.drawRect(frame.adjusted(-2, -2, 1, 1));
    painter.setPen(QPen(QColor(0xE0, 0x30, 0x90), 1));
    for (const Guide& g : m_guides) {
        if (g.vertical) painter.drawLine(g.position, g.from, g.position, g.to);
        else painter.drawLine(g.from, g.position, g.to, g.position);
    }
}

}  // namespace qingwu::app
