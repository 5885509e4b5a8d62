/*
 * Builds the interface-colour page. Each group from kGroups gets, in list order, a row for every
 * colour item whose group text equals its title, with a swatch, a 设置 box and a 取消 box. m_swatches
 * holds each swatch's colour, and 确定所有设置 sends it out with the 设置 boxes' states. Every swatch
 * change from the picker or a cancel goes out at once through colourApplied. The picker colours
 * the item whose 设置 was last clicked, held in m_currentItem.
 */
#include "tools/settings_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "platform/text_conversion.h"
#include "platform/colour_picker.h"

namespace qingwu::app {
namespace {


// The eleven groups on the page, in the order of their items.
struct GroupPlace {
    std::string_view title;
    QRect place;
};
// Items find their group by exact title text, so these titles must match the items' group names.
constexpr GroupPlace kGroups[] = {
    {"上工具条颜色", {5, 24, 145, 58}},    {"下工具条颜色", {5, 82, 145, 91}},
    {"信息提示区颜色", {5, 173, 145, 91}}, {"监视区颜色", {5, 264, 145, 92}},
    {"属性区颜色", {152, 24, 222, 132}},   {"拖动条颜色", {152, 156, 222, 54}},
    {"主界面颜色", {152, 210, 222, 54}},   {"组件箱颜色", {376, 24, 143, 92}},
    {"例程区颜色", {376, 116, 143, 88}},   {"事件区颜色", {376, 203, 143, 90}},
    {"支持库区颜色", {376, 293, 143, 88}},
};

// An item's row inside its group: the row's label and swatch, and below
// them its two boxes.
constexpr int kRowTop = 20;
// Rows sit 34 pixels apart from 20: the third row in a group starts at 88, and its boxes sit 16
// pixels lower.
constexpr int kRowStep = 34;
constexpr int kSwatchLeft = 80;

constexpr std::string_view kExplanation =
    "    颜色设置说明：\r\n点击您要设置的选择框，然后点击颜色\r\n选择器进行设置完成后（确定所有设置）\r\n如果设置不理想，可以选择取消。";

}  // namespace

SettingsWindow::SettingsWindow(const InterfaceColours& colours, const SetBoxes& ticked, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("设置"));
    setWindowTitle(QStringLiteral("设置"));
    // Closing frees the dialog, so whoever holds its pointer must not use it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(535, 419);
    auto* tabs = new QTabWidget(this);
    tabs->setGeometry(rect());
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("设置界面颜色"));
    buildPage(page);
    onSettingsWindowCreated(colours, ticked);
}

void SettingsWindow::buildPage(QWidget* page) {
    for (const GroupPlace& place : kGroups) {
        auto* group = new QGroupBox(fromCore(place.title), page);
        group->setGeometry(place.place);
        int index = 0;
        for (const InterfaceColourItem& item : interfaceColourItems()) {
            if (item.group != place.title) continue;
            const int top = kRowTop + index * kRowStep;
            // The swatch and the 取消 box fill the group's width past column 80, less a 12-pixel
            // margin: 53 pixels in a 145-wide group.
            const int swatchWidth = place.place.width() - kSwatchLeft - 12;
            auto* label = new QLabel(fromCore(item.row), group);
            label->setGeometry(8, top, kSwatchLeft - 10, 16);
            Row& r = row(item.number);
            const QString number = QString::number(item.number);
            // Every row's boxes read "设置" and "取消" on screen; read aloud
            // they name their item, or twenty boxes would sound alike.
            QString spoken = fromCore(item.group);
            // Drops the group's trailing 颜色, so 上工具条颜色 with its row text becomes 上工具条 followed by
            // that text.
            if (spoken.endsWith(QStringLiteral("颜色"))) spoken.chop(2);
            spoken += fromCore(item.row);
            r.swatch = new QLabel(group);
            r.swatch->setObjectName(QStringLiteral("标签ys") + number);
            r.swatch->setAccessibleName(r.swatch->objectName());
            r.swatch->setGeometry(kSwatchLeft, top, swatchWidth, 16);
            r.swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
            r.swatch->setAutoFillBackground(true);
            r.set = new QCheckBox(QStringLiteral("设置"), group);
            r.set->setObjectName(QStringLiteral("选择框sz") + number);
            // The item number is also kept as the box's tag property, which onSetBoxClicked reads
            // back as the current item.
            r.set->setProperty("tag", number);
            r.set->setAccessibleName(QStringLiteral("设置") + spoken);
            r.set->setGeometry(8, top + 16, kSwatchLeft - 10, 16);
            r.cancel = new QCheckBox(QStringLiteral("取消"), group);
            r.cancel->setObjectName(QStringLiteral("选择框qx") + number);
            r.cancel->setAccessibleName(QStringLiteral("取消") + spoken);
            r.cancel->setGeometry(kSwatchLeft, top + 16, swatchWidth, 16);
            // Each lambda carries its item number, so the handlers need not look up the sender.
            connect(r.set, &QCheckBox::clicked, this, [this, n = item.number] { onSetBoxClicked(n); });
            connect(r.cancel, &QCheckBox::clicked, this, [this, n = item.number] { onCancelBoxClicked(n); });
            ++index;
        }
    }

    m_picker = new ColourPicker(page);
    m_picker->setObjectName(QStringLiteral("颜色选择器1"));
    m_picker->setAccessibleName(m_picker->objectName());
    m_picker->setAccessibleDescription(QStringLiteral("为最后点击“设置”的项目选择颜色"));
    m_picker->setGeometry(248, 321, 126, 62);
    // Until an item is chosen, the picker shows the default background, and onColourPicked ignores
    // any colour chosen.
    m_picker->setColour(kDefaultBackground);
    connect(m_picker, &ColourPicker::colourChosen, this, &SettingsWindow::onColourPicked);

    // Four short lines in a small box: a small font with tight lines keeps
    // them all in view.
    QStringList lines = fromCore(kExplanation).split(QStringLiteral("\r\n"));
    // Escaped for rich text, with spaces turned into &nbsp; so the first line's leading spaces are
    // not collapsed.
    for (QString& line : lines) line = line.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    auto* explanation = new QLabel(
        QStringLiteral("<div style=\"line-height:80%\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</div>"),
        page);
    explanation->setObjectName(QStringLiteral("说明编辑框"));
    explanation->setTextFormat(Qt::RichText);
    explanation->setFrameStyle(QFrame::Box | QFrame::Plain);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A screen reader gets the plain text, not the markup.
    explanation->setAccessibleDescription(fromCore(kExplanation));
    QFont small = explanation->font();
    small.setPixelSize(11);
    explanation->setFont(small);
    explanation->setGeometry(152, 264, 222, 56);

    auto* confirm = new QPushButton(QStringLiteral("确定所有设置"), page);
    confirm->setObjectName(QStringLiteral("确定所有设置"));
    confirm->setGeometry(152, 321, 94, 30);
    // Enter on a box must not store every colour or throw them all away:
    // neither button is the dialog's default, nor becomes it with the focus.
    confirm->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &SettingsWindow::onConfirmAll);
    auto* cancelAll = new QPushButton(QStringLiteral("取消所有设置"), page);
    cancelAll->setObjectName(QStringLiteral("取消所有设置"));
    cancelAll->setGeometry(152, 350, 94, 30);
    cancelAll->setAutoDefault(false);
    connect(cancelAll, &QPushButton::clicked, this, &SettingsWindow::onCancelAll);
}

void SettingsWindow::onSettingsWindowCreated(const InterfaceColours& colours, const SetBoxes& ticked) {
    // 0 means no item: onColourPicked ignores colours until a 设置 box is clicked.
    m_currentItem = 0;
    for (int n = 1; n <= kInterfaceColourCount; ++n) showSwatch(n, colours[static_cast<size_t>(n - 1)]);
    for (int n = 1; n <= kInterfaceColourCount; ++n) {
        const bool set = ticked[static_cast<size_t>(n - 1)];
        row(n).set->setChecked(set);
        // The two boxes start opposite: a ticked item shows 设置, any other shows 取消.
        row(n).cancel->setChecked(!set);
    }
}

void SettingsWindow::showSwatch(int item, std::uint32_t colour) {
    // Stored before painting, so swatchColours returns what the swatches show.
    m_swatches[static_cast<size_t>(item - 1)] = colour;
    QLabel* swatch = row(item).swatch;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colourOfValue(colour));
    swatch->setPalette(palette);
    // The tooltip gives the colour as upper-case "#RRGGBB".
    swatch->setToolTip(colourOfValue(colour).name(QColor::HexRgb).toUpper());
}

// The click has toggled the box already. A box can only be unticked while
// its swatch shows the default colour.
void SettingsWindow::onSetBoxClicked(int item) {
    Row& r = row(item);
    m_currentItem = r.set->property("tag").toString().toInt();
    // A swatch off its default keeps 设置 ticked whatever the click did, and clears 取消. At the
    // default, ticking clears 取消, and unticking leaves both boxes as they are.
    if (m_swatches[static_cast<size_t>(item - 1)] != interfaceColourItem(item).defaultColour) {
        r.set->setChecked(true);
        r.cancel->setChecked(false);
    } else if (r.set->isChecked()) {
        r.cancel->setChecked(false);
    }
}

void SettingsWindow::onCancelBoxClicked(int item) {
    Row& r = row(item);
    // Unticking 取消 does nothing. Ticking it clears 设置, puts the default colour back and applies it
    // at once.
    if (!r.cancel->isChecked()) return;
    r.set->setChecked(false);
    const std::uint32_t colour = interfaceColourItem(item).defaultColour;
    showSwatch(item, colour);
    emit colourApplied(item, colour);
}

void SettingsWindow::onColourPicked(std::uint32_t colour) {
    if (m_currentItem < 1 || m_currentItem > kInterfaceColourCount) return;
    showSwatch(m_currentItem, colour);
    emit colourApplied(m_currentItem, colour);
}

void SettingsWindow::onConfirmAll() { emit confirmed(swatchColours(), setBoxes()); }

void SettingsWindow::onCancelAll() {
    for (int n = 1; n <= kInterfaceColourCount; ++n) {
        // Unlike a single 取消, this leaves both boxes of every row unticked while every swatch
        // returns to its default.
        row(n).set->setChecked(false);
        row(n).cancel->setChecked(false);
        const std::uint32_t colour = interfaceColourItem(n).defaultColour;
        showSwatch(n, colour);
        emit colourApplied(n, colour);
    }
}

InterfaceColours SettingsWindow::swatchColours() const { return m_swatches; }

SetBoxes SettingsWindow::setBoxes() const {
    SetBoxes ticked{};
    // Read from the boxes' current states rather than kept alongside, so it reflects every click.
    for (int n = 1; n <= kInterfaceColourCount; ++n) ticked[static_cast<size_t>(n - 1)] = row(n).set->isChecked();
    return ticked;
}

}  // namespace qingwu::app
