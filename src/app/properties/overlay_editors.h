#pragma once
// The small editors that lie over value cells of the property grid: the
// colour picker (platform/colour_picker.h), the "添加" label that asks for
// something to be added and the link combo box. All work with mouse and keys.

#include <QComboBox>
#include <QLabel>

#include "platform/colour_picker.h"

namespace qingwu::app {

// A label that acts as a link: a left press, Enter or Space reports it.
class AddLabel : public QLabel {
    Q_OBJECT
public:
    explicit AddLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// An editable combo box whose list is filled just before it opens (the
// pages of a site, which change on disk while the program runs).
class LinkComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void popupAboutToShow();
};

}  // namespace qingwu::app
