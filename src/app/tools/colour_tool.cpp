/*
 * Draws its own colour chart, lays out the tool's widgets at fixed places, and then fills the
 * read-only boxes from two sources. A left press on the chart, caught by the event filter, fills
 * boxes 1 to 8 from the image's pixel. Any slider change fills the value labels, the preview and
 * boxes 9 and 10. Boxes, sliders and value labels live in arrays and are fetched by the numbers in
 * their object names, so box(1) is m_boxes[0] and valueLabel(15) is m_values[0].
 */
#include "tools/colour_tool.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <cmath>

#include "platform/text_conversion.h"
#include "text/text.h"

namespace qingwu::app {
namespace {

// At 247 wide, the 229 hue columns leave columns 229 to 246 for the grey strip; at 152 high, rows
// 150 and 151 both come out black.
constexpr QSize kChartSize(247, 152);
// The hue field's columns; column 0 is red at hue 0, the last is red again
// at 360, so 120 (green) and 240 (blue) fall on whole columns.
constexpr int kHueColumns = 229;
// Rows 0 to 150 run from white through the pure colour (row 75) to black.
constexpr int kLightnessSteps = 150;


// Each component must lie in 0 to 255, or it spills into the next one. Red 255 gives 255; blue 255
// gives 16711680.
std::uint32_t colourNumber(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) + static_cast<std::uint32_t>(green) * 256u +
           static_cast<std::uint32_t>(blue) * 65536u;
}

// "#RRGGBB", and each component's two hexadecimal digits from it.
QString colourTextOf(int red, int green, int blue) { return fromCore(colourText(colourNumber(red, green, blue))); }

// The boxes' captions stand above their columns and beside their rows, so
// no single label can be a box's buddy; each box carries both in its name.
QLineEdit* newBox(QWidget* parent, int number, const QString& name, QRect place) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("编辑框") + QString::number(number));
    box->setAccessibleName(name);
    box->setReadOnly(true);
    box->setGeometry(place);
    return box;
}

QLabel* newLabel(QWidget* parent, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

}  // namespace

QImage colourChart(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Lightness falls by 1/150 per row and is held at 0 past row 150: row 0 gives 1 (white),
        // row 75 gives 0.5 (HSL's pure colour), and row 151 gives 0.
        const double lightness = std::max(0.0, 1.0 - static_cast<double>(y) / kLightnessSteps);
        for (int x = 0; x < size.width(); ++x) {
            QColor colour;
            if (x < kHueColumns) {
                // The hue runs over 228 steps: column 76 gives 76/228 = 1/3 (green), column 152
                // gives 2/3 (blue), and column 228 gives 1, which fmod turns back to 0, red.
                const double hue = std::fmod(static_cast<double>(x) / (kHueColumns - 1), 1.0);
                colour = QColor::fromHslF(static_cast<float>(hue), 1.0f, static_cast<float>(lightness));
            } else {
                // The grey strip uses the same lightness, so it reaches white and black on the
                // same rows as the hues.
                const int grey = qRound(255.0 * lightness);
                colour = QColor(grey, grey, grey);
            }
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

ColourTool::ColourTool(QWidget* parent) : QDialog(parent), m_chartImage(colourChart(kChartSize)) {
    setObjectName(QStringLiteral("青梧配色工具"));
    setWindowTitle(QStringLiteral("青梧配色工具"));
    setFixedSize(448, 305);

    m_chart = new QLabel(this);
    m_chart->setObjectName(QStringLiteral("图片框1"));
    m_chart->setAccessibleName(QStringLiteral("颜色图"));
    // The label is exactly the image's size, so a press's point in the label is the pixel's point
    // in the image.
    m_chart->setGeometry(QRect(QPoint(2, 1), kChartSize));
    m_chart->setPixmap(QPixmap::fromImage(m_chartImage));
    m_chart->setCursor(Qt::CrossCursor);
    m_chart->setToolTip(QStringLiteral("在颜色图上按下鼠标，取出那一点的颜色"));
    m_chart->installEventFilter(this);

    buildStateArea();
    buildMixingArea();
}

void ColourTool::buildStateArea() {
    auto* area = new QGroupBox(QStringLiteral("颜色状态区"), this);
    area->setObjectName(QStringLiteral("颜色状态区"));
    area->setGeometry(2, 154, 247, 122);
    const QString captions[] = {QStringLiteral("红（R）"), QStringLiteral("绿（G）"), QStringLiteral("蓝（B）")};
    const QString hexadecimal = QStringLiteral("十六进制");
    const QString decimal = QStringLiteral("十进制");
    for (int i = 0; i < 3; ++i) {
        newLabel(area, captions[i], QRect(8 + i * 52, 17, 50, 16));
        // Columns start 52 pixels apart (8, 60, 112). Hexadecimal boxes 1 to 3 go on the upper row
        // and decimal boxes 4 to 6 below, stored at index number − 1.
        m_boxes[static_cast<size_t>(i)] = newBox(area, i + 1, captions[i] + hexadecimal, QRect(8 + i * 52, 50, 48, 24));
        m_boxes[static_cast<size_t>(i + 3)] = newBox(area, i + 4, captions[i] + decimal, QRect(8 + i * 52, 93, 48, 24));
    }
    const QString sum = QStringLiteral("合值");
    newLabel(area, sum, QRect(166, 17, 75, 16));
    m_boxes[6] = newBox(area, 7, sum + hexadecimal, QRect(166, 50, 75, 24));
    m_boxes[7] = newBox(area, 8, sum + decimal, QRect(166, 93, 75, 24));
    newLabel(area, hexadecimal, QRect(8, 34, 100, 15));
    newLabel(area, decimal, QRect(8, 77, 100, 15));
}

void ColourTool::buildMixingArea() {
    auto* area = new QGroupBox(this);
    area->setObjectName(QStringLiteral("手动调色区"));
    area->setGeometry(251, 2, 190, 274);
    const QString mixing = QStringLiteral("手动调色");
    newLabel(area, mixing, QRect(5, 6, 120, 18));
    const QString names[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        const int top = 32 + i * 32;
        newLabel(area, names[i], QRect(5, top, 14, 24));
        auto* slider = new QSlider(Qt::Horizontal, area);
        slider->setObjectName(QStringLiteral("滑块条") + QString::number(i + 1));
        slider->setAccessibleName(names[i]);
        // Sliders start at 0 and no change fires at construction, so the value labels and boxes 9
        // and 10 stay blank until a slider first moves.
        slider->setRange(0, 255);
        slider->setGeometry(21, top, 130, 24);
        connect(slider, &QSlider::valueChanged, this, &ColourTool::onSliderMoved);
        m_sliders[static_cast<size_t>(i)] = slider;
        auto* value = newLabel(area, QString(), QRect(155, top, 32, 24));
        // Named 标签15 to 标签17, which valueLabel maps back by subtracting 15.
        value->setObjectName(QStringLiteral("标签") + QString::number(15 + i));
        m_values[static_cast<size_t>(i)] = value;
    }
    m_preview = newLabel(area, QString(), QRect(5, 128, 180, 97));
    m_preview->setObjectName(QStringLiteral("标签4"));
    m_preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The preview shows the mix through its palette's Window colour, which is painted only because
    // auto-fill is on.
    m_preview->setAutoFillBackground(true);
    const QString hexadecimal = QStringLiteral("十六进制");
    const QString decimal = QStringLiteral("十进制");
    newLabel(area, hexadecimal, QRect(5, 228, 88, 15));
    newLabel(area, decimal, QRect(94, 228, 91, 15));
    m_boxes[8] = newBox(area, 9, mixing + hexadecimal, QRect(5, 244, 88, 24));
    m_boxes[9] = newBox(area, 10, mixing + decimal, QRect(94, 244, 91, 24));
}

// at() throws std::out_of_range for a number outside the named ranges rather than reading past the
// array.
QLineEdit* ColourTool::box(int number) const { return m_boxes.at(static_cast<size_t>(number - 1)); }
QSlider* ColourTool::slider(int number) const { return m_sliders.at(static_cast<size_t>(number - 1)); }
QLabel* ColourTool::valueLabel(int number) const { return m_values.at(static_cast<size_t>(number - 15)); }

// The chart is ours, so the pick reads its own pixel rather than the screen.
void ColourTool::onChartPressed(QPoint position) {
    if (!m_chartImage.rect().contains(position)) return;
    const QColor colour = m_chartImage.pixelColor(position);
    const int red = colour.red(), green = colour.green(), blue = colour.blue();
    const QString text = colourTextOf(red, green, blue);
    // Takes each component's two digits from "#RRGGBB": characters 1–2, 3–4 and 5–6.
    for (int i = 0; i < 3; ++i) box(1 + i)->setText(text.mid(1 + 2 * i, 2));
    box(4)->setText(QString::number(red));
    box(5)->setText(QString::number(green));
    box(6)->setText(QString::number(blue));
    // text() hands back a copy, so prepend leaves box 1's own text as it is.
    box(7)->setText(box(1)->text().prepend(u'#') + box(2)->text() + box(3)->text());
    box(8)->setText(QString::number(colourNumber(red, green, blue)));
}

void ColourTool::onSliderMoved() {
    const int red = slider(1)->value(), green = slider(2)->value(), blue = slider(3)->value();
    QPalette palette = m_preview->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    m_preview->setPalette(palette);
    valueLabel(15)->setText(QString::number(red));
    valueLabel(16)->setText(QString::number(green));
    valueLabel(17)->setText(QString::number(blue));
    box(9)->setText(colourTextOf(red, green, blue));
    box(10)->setText(QString::number(colourNumber(red, green, blue)));
}

bool ColourTool::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chart && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Only the left button picks. The event still goes on to the base filter, so the label
        // receives it as usual.
        if (press->button() == Qt::LeftButton) onChartPressed(press->position().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qingwu::app
