#pragma once
// The settings window "设置": the twenty interface colours, each a swatch
// with a "设置" and a "取消" box, the colour picker "颜色选择器1" and the two
// buttons. A colour picked or cancelled is reported at once, so the main
// window shows it; "确定所有设置" reports everything to be stored. A modeless
// dialog: a screen reader announces it as one, and Escape closes it as the
// window's close button does.

#include <QDialog>
#include <array>

#include "project/interface_colours.h"

class QCheckBox;
class QLabel;

namespace qingwu::app {

class ColourPicker;

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the colours and the ticked "设置" boxes of the settings file.
    SettingsWindow(const InterfaceColours& colours, const SetBoxes& ticked, QWidget* parent = nullptr);

    InterfaceColours swatchColours() const;
    SetBoxes setBoxes() const;
    ColourPicker* picker() const { return m_picker; }
    // The item the picker colours: the number of the last "设置" box clicked,
    // 0 before any.
    int currentItem() const { return m_currentItem; }

signals:
    // An item's colour is to be shown on the main window now.
    void colourApplied(int item, std::uint32_t colour);
    // "确定所有设置": the colours and the boxes to store.
    void confirmed(const qingwu::InterfaceColours& colours, const qingwu::SetBoxes& ticked);

private:
    struct Row {
        QLabel* swatch = nullptr;
        QCheckBox* set = nullptr;
        QCheckBox* cancel = nullptr;
    };

    void buildPage(QWidget* page);
    void onSettingsWindowCreated(const InterfaceColours& colours, const SetBoxes& ticked);
    void onSetBoxClicked(int item);
    void onCancelBoxClicked(int item);
    void onColourPicked(std::uint32_t colour);
    void onConfirmAll();
    void onCancelAll();
    void showSwatch(int item, std::uint32_t colour);
    Row& row(int item) { return m_rows[static_cast<size_t>(item - 1)]; }
    const Row& row(int item) const { return m_rows[static_cast<size_t>(item - 1)]; }

    std::array<Row, kInterfaceColourCount> m_rows;
    InterfaceColours m_swatches{};
    ColourPicker* m_picker = nullptr;
    int m_currentItem = 0;
};

}  // namespace qingwu::app
