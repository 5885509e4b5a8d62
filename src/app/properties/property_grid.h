#pragma once
// The property grid "高级表格1": one property per row for the design window
// or for the selected component, with small overlay editors (colour pickers,
// combo boxes and "添加" labels) lying over the value cells of some rows.
// Values come from the page model and the components' records; each view
// shows only its own overlays. Editing the rows and using the overlays is
// wired elsewhere through the signals below.

#include <QColor>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/component.h"
#include "model/component_kind.h"

class QComboBox;
class QTableWidget;
class QWidget;

namespace qingwu {
class PageModel;
struct Component;
}  // namespace qingwu

namespace qingwu::app {

class ColourPicker;
struct PropertyView;

class PropertyGrid : public QObject {
    Q_OBJECT
public:
    // The grid's heading and fixed row count; rows start at 1 below it.
    static constexpr int kRowCount = 17;

    // The overlay editors, each over one row of one view.
    enum class Overlay {
        WindowColour,     // 底色颜色选择器
        WindowPicture,    // 添加背景通标签
        ButtonType,       // 按钮方式组合框
        InputMode,        // 输入方式组合框
        Picture,          // 添加图片标签
        BorderColour,     // 边框颜色选择器
        LightColour,      // 亮面颜色选择器
        DarkColour,       // 暗面颜色选择器
        TableBackground,  // 背景颜色选择器
        ComboItems,       // 添加组合框项目标签
        MediaAddress,     // 影片地址标签
        MediaStyle,       // 样式组合框
        AutoPlay,         // 自动播放组合框
        Repeat,           // 重复播放组合框
        HidePicture,      // 隐藏画面组合框
        TextColour,       // 文本颜色选择器
        Font,             // 字体组合框
        FontSize,         // 文字型号组合框
    };
    Q_ENUM(Overlay)
    static constexpr int kOverlayCount = 18;

    enum class View { None, Window, Component };

    // What the window view shows of the design window.
    struct WindowInfo {
        QRect geometry;
        QString caption;
        bool visible = true;
        std::uint32_t backgroundColour = 0xFFFFFF;  // laid out 0xBBGGRR
    };

    // The overlays are made as children of the grid's viewport, so they
    // scroll and clip with it. The model (and its page settings) must outlive
    // the grid.
    PropertyGrid(QTableWidget* grid, PageModel& model, QObject* parent = nullptr);
    ~PropertyGrid() override;

    void showWindowView(const WindowInfo& window);
    // The view of one component, with its record's values where a record is
    // found. A handle of nothing on the page leaves the grid as it was.
    // When the selection source names two or more components, this one
    // among them, the grid shows them all (showComponents) with this one as
    // the shown one: whoever shows the current component after a change of
    // the selection gets the group view without knowing of groups.
    void showComponent(ControlRef ref);
    // The view of several components (groupView): the rows of `current`'s
    // kind with the values they all share; an edit sets every one of them.
    // Components not on the page are left out; fewer than two left show
    // `current` alone.
    void showComponents(const QList<ControlRef>& refs, ControlRef current);
    // Where showComponent learns what is selected; none: it shows one.
    void setSelectionSource(std::function<QList<ControlRef>()> source) { m_selection = std::move(source); }
    // The kind's current component (the one last selected of that kind).
    void showComponentView(ComponentKind kind);
    // Rewrites rows 2 to 5 (left, top, width, height) while the component
    // being shown is dragged or resized. Another component is ignored. A
    // group view is shown anew instead, since its rows are what the members
    // share, not the values of one.
    void showGeometry(const Component& component);

    // The text the input-mode chooser "输入方式组合框" shows: a new edit
    // box's record takes it.
    // The choices a new page starts with (a new edit box is 单行输入).
    void resetChoices();
    QString inputModeText() const;

    View view() const { return m_view; }
    // The kind shown by the component view.
    ComponentKind shownKind() const { return m_kind; }
    // The component the grid shows and edits, kNoControl in the window view;
    // in a group view the one whose kind's rows are shown.
    ControlRef shownHandle() const { return m_shownHandle; }
    // Whether the component view shows several components.
    bool showsGroup() const { return m_view == View::Component && m_group.size() > 1; }
    // The components a group view shows, the shown one first; empty otherwise.
    const QList<ControlRef>& shownGroup() const { return m_group; }

    QTableWidget* grid() const { return m_grid; }
    // The background of the heading row ("属性", "属性值"), kept for every view.
    void setHeadingColour(const QColor& colour);
    QWidget* overlay(Overlay which) const;
    QComboBox* comboOverlay(Overlay which) const;
    ColourPicker* colourOverlay(Overlay which) const;

signals:
    // The window view hides the design surface's selection handles.
    void hideHandlesRequested();
    // A "添加" label was pressed with the left button, or Enter or Space
    // was pressed on it.
    void addLabelClicked(qingwu::app::PropertyGrid::Overlay which);
    // A colour picker took a colour from its dialog (0xBBGGRR).
    void colourChosen(qingwu::app::PropertyGrid::Overlay which, std::uint32_t colour);
    // The user chose an item of a combo box overlay or finished typing into
    // it; setting it from a record is not reported.
    void comboTextChosen(qingwu::app::PropertyGrid::Overlay which, const QString& text);
    // A view has been written into the grid (its rows and overlays).
    void viewShown();

private:
    struct Overlays;
    void connectOverlay(Overlay which, QWidget* widget);
    void writeHeading();
    void setValue(int row, const QString& value);
    void showView(const PropertyView& view);
    void showOne(ControlRef ref);
    void placeOverlays();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableWidget* m_grid;
    QObject* m_viewport = nullptr;  // the grid's viewport, which the filter watches
    PageModel& m_model;
    std::unique_ptr<Overlays> m_overlays;
    View m_view = View::None;
    ComponentKind m_kind = ComponentKind::Label;
    std::int64_t m_shownHandle = 0;  // the component whose rows are shown
    QList<ControlRef> m_group;       // a group view's components, the shown one first
    std::function<QList<ControlRef>()> m_selection;
    QColor m_headingColour;          // invalid: the style's own
};

}  // namespace qingwu::app
