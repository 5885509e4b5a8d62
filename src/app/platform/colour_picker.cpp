/*
 * Converts between 0xBBGGRR colour values and QColor, and draws a tool button as a framed swatch
 * of its colour that opens a colour dialog when clicked. setColour masks the value, updates the
 * hex tooltip and repaints without signalling. Only a colour taken from the dialog goes through
 * setColour and then emits colourChosen, so setting pickers from records never looks like a user
 * choice.
 */
#include "platform/colour_picker.h"

#include <QColorDialog>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace qingwu::app {

QColor colourOfValue(std::uint32_t bgr) {
    // Red is the low byte and blue the third, so 0x0000FF gives QColor(255, 0, 0); the top byte is
    // ignored.
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

std::uint32_t valueOfColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

ColourPicker::ColourPicker(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, &ColourPicker::openDialog);
}

void ColourPicker::setColour(std::uint32_t colour) {
    // Masking drops the top byte so colour() and the tooltip match what is drawn; for example,
    // 0x12345678 is stored as 0x345678.
    m_colour = colour & 0xFFFFFFu;
    setToolTip(colourOfValue(m_colour).name(QColor::HexRgb).toUpper());
    update();
}

// The dialog is window-modal and opened without a nested event loop, so the
// grid keeps painting and a test can answer it.
void ColourPicker::openDialog() {
    auto* dialog = new QColorDialog(colourOfValue(m_colour), window());
    dialog->setObjectName(QStringLiteral("颜色对话框"));
    // The dialog deletes itself once closed, because nothing keeps a pointer to it after open()
    // returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& chosen) {
        // An invalid colour leaves the picker unchanged and reports nothing.
        if (!chosen.isValid()) return;
        setColour(valueOfColour(chosen));
        emit colourChosen(m_colour);
    });
    dialog->open();
}

void ColourPicker::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // The 4-pixel inset keeps the button's own frame visible around the swatch; the outline is one
    // pixel smaller so its right and bottom edges stay inside the fill.
    const QRect swatch = rect().adjusted(4, 4, -4, -4);
    painter.fillRect(swatch, colourOfValue(m_colour));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

}  // namespace qingwu::app
