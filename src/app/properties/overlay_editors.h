#pragma once
// The small editors that lie over value cells of the property grid: a colour
// picker that shows its colour and offers the colour dialog, and the "添加"
// label that asks for something to be added. Both work with mouse and keys.

#include <QLabel>
#include <QToolButton>
#include <cstdint>

namespace qingwu::app {

// Shows a colour value (laid out 0xBBGGRR) as a swatch; a click or Space
// opens the colour dialog, and a colour taken from it becomes the picker's.
class ColourPicker : public QToolButton {
    Q_OBJECT
public:
    explicit ColourPicker(QWidget* parent = nullptr);

    std::uint32_t colour() const { return m_colour; }
    // Shows the colour; reports nothing (the grid sets pickers from records).
    void setColour(std::uint32_t colour);

signals:
    // The user took a colour from the dialog.
    void colourChosen(std::uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openDialog();

    std::uint32_t m_colour = 0;
};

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

// The colour value's QColor and back.
QColor colourOfValue(std::uint32_t bgr);
std::uint32_t valueOfColour(const QColor& colour);

}  // namespace qingwu::app
