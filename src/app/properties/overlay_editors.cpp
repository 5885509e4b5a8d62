/*
 * Gives the add label link-like looks and behaviour, and lets the link combo box announce its
 * popup before it opens. Each of the label's handlers emits activated for its own trigger and
 * passes every other press or key on to QLabel.
 */
#include "properties/overlay_editors.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qingwu::app {

AddLabel::AddLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Strong focus lets the label be reached by Tab, so Enter and Space can reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setForegroundRole(QPalette::Link);
}

void AddLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit activated();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void AddLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit activated();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkComboBox::showPopup() {
    // Emitted before the base class opens the list, so a directly connected slot can refill the
    // list before it is seen.
    emit popupAboutToShow();
    QComboBox::showPopup();
}

}  // namespace qingwu::app
