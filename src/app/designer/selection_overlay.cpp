#include "designer/selection_overlay.h"

#include <QPainter>

namespace qingwu::app {

SelectionOverlay::SelectionOverlay(QWidget* surface) : QWidget(surface) {
    setObjectName(QStringLiteral("选择层"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SelectionOverlay::keepOnTop() {
    const bool needed = !m_frames.empty() || !m_guides.empty();
    setVisible(needed);
    if (!needed) return;
    setGeometry(parentWidget()->rect());
    raise();
    update();
}

void SelectionOverlay::showFrames(std::vector<QRect> frames) {
    m_frames = std::move(frames);
    keepOnTop();
}

void SelectionOverlay::showGuides(std::vector<Guide> guides) {
    if (guides == m_guides) return;
    m_guides = std::move(guides);
    keepOnTop();
}

void SelectionOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x40, 0x80, 0xE0), 1, Qt::DashLine));
    for (const QRect& frame : m_frames) painter.drawRect(frame.adjusted(-2, -2, 1, 1));
    painter.setPen(QPen(QColor(0xE0, 0x30, 0x90), 1));
    for (const Guide& g : m_guides) {
        if (g.vertical) painter.drawLine(g.position, g.from, g.position, g.to);
        else painter.drawLine(g.from, g.position, g.to, g.position);
    }
}

}  // namespace qingwu::app
