#include "designer/focus_frame.h"

#include <QEvent>
#include <QPainter>

namespace qingwu::app {

FocusFrame::FocusFrame(QWidget* surface) : QWidget(surface) {
    setObjectName(QStringLiteral("窗口_焦点框"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(surface->rect());
    hide();
}

void FocusFrame::showBetween(QPoint from, QPoint to) {
    m_frame = QRect(from, to).normalized();
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void FocusFrame::clear() {
    m_frame = QRect();
    hide();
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
