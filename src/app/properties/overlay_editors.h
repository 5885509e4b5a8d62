#pragma once
// The small editors that lie over value cells of the property grid: the
// colour picker (platform/colour_picker.h) and the "添加" label that asks for
// something to be added. Both work with mouse and keys.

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

}  // namespace qingwu::app
