#pragma once
// The colour tool "青梧配色工具": a colour chart to pick from and three
// sliders to mix with, each showing its colour as the page's colour text
// ("#RRGGBB") and as the colour number (red + green x 256 + blue x 65536).
// A modeless dialog: a screen reader announces it as one, and Escape hides
// it; it keeps its colours until it is shown again.

#include <QDialog>
#include <QImage>
#include <array>

class QLabel;
class QLineEdit;
class QSlider;

namespace qingwu::app {

// Our own chart: hues from left to right over lightness from white at the top
// through the pure colour in the middle row to black at the bottom, and a grey
// strip at the right. Pure red, green, blue, white and black are on it.
QImage colourChart(QSize size);

class ColourTool : public QDialog {
    Q_OBJECT
public:
    explicit ColourTool(QWidget* parent = nullptr);

    QLabel* chart() const { return m_chart; }
    QLineEdit* box(int number) const;  // "编辑框1" to "编辑框10"
    QSlider* slider(int number) const;  // "滑块条1" to "滑块条3"
    QLabel* valueLabel(int number) const;  // "标签15" to "标签17"
    QLabel* preview() const { return m_preview; }

    // A press on the chart at a point of the chart.
    void onChartPressed(QPoint position);
    void onSliderMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStateArea();
    void buildMixingArea();

    QImage m_chartImage;
    QLabel* m_chart = nullptr;
    std::array<QLineEdit*, 10> m_boxes{};
    std::array<QSlider*, 3> m_sliders{};
    std::array<QLabel*, 3> m_values{};
    QLabel* m_preview = nullptr;
};

}  // namespace qingwu::app
