#pragma once
// A colour swatch button: it shows a colour value (laid out 0xBBGGRR); a
// click or Space opens the colour dialog, and a colour taken from it becomes
// the picker's and is reported. The property grid's colour rows and the
// settings window use it.

#include <QColor>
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

// The colour value's QColor and back.
QColor colourOfValue(std::uint32_t bgr);
std::uint32_t valueOfColour(const QColor& colour);

}  // namespace qingwu::app
