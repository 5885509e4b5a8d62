#include "designer/focus_frame.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace qingwu::app {

FocusFrame::FocusFrame(QWidget* surface) : QWidget(surface) {
    setObjectName(QStringLiteral("窗口_焦点框"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(surface->rect());
    hide();
}

// The frame's own line: what changes when it moves, so a frame drawn over
// many components repaints only its edges, not all that lies inside.
static QRegion outline(const QRect& frame) {
    if (frame.isNull()) return {};
    return QRegion(frame.adjusted(-1, -1, 1, 1)).subtracted(QRegion(frame.adjusted(2, 2, -2, -2)));
}

void FocusFrame::showBetween(QPoint from, QPoint to) {
    const QRegion before = outline(m_frame);
    m_frame = QRect(from, to).normalized();
    if (isHidden()) {
        setGeometry(parentWidget()->rect());
        show();
        raise();
    }
    update(before + outline(m_frame));
}

void FocusFrame::clear() {
    if (m_frame.isNull()) return;
    update(outline(m_frame));
    m_frame = QRect();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    if (m_frame.isNull()) return;
    QPainter painter(this);
    // Black dots on white, so the frame shows on any background, as the
    // toolkit's XOR focus rectangle does.
    const QRect r = m_frame.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r);
}

}  // namespace qingwu::app
