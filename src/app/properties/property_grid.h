#pragma once
// The property grid "高级表格1": a view of the page document. It shows the
// document's current component (or, with several selected, what they all
// share) or, with nothing selected, the design window's own properties;
// small overlay editors (colour pickers, combo boxes and "添加" labels) lie
// over the value cells of some rows. Below a component's own rows, under the
// heading row "样式", come its styles (字体, 字号, 文字颜色, ...), each with a
// colour picker or a combo box of its own where it is not simply typed. It follows the document by itself: a
// change of the selection, of a component it shows or of the page's
// settings (an edit, an undo, a redo) shows the view again, once per undo
// step. Editing is wired elsewhere through the signals below and goes
// through the document's property commands; the grid never reads its cells
// back.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/component.h"
#include "model/component_kind.h"

class QComboBox;
class QTableWidget;
class QWidget;

namespace qingwu::app {

class ColourPicker;
class PageDocument;
struct PropertyView;

class PropertyGrid : public QObject {
    Q_OBJECT
public:
    // The grid's heading and least row count; rows start at 1 below it. A
    // component view adds its style rows below its own and grows as needed.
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
        LabelLink,        // 标签链接组合框
        PictureLink,      // 图片链接组合框
    };
    Q_ENUM(Overlay)
    static constexpr int kOverlayCount = 20;

    enum class View { None, Window, Component };

    // A page a link combo box offers: its name as the item, the address a
    // choice of it stores.
    struct LinkTarget {
        QString name;
        QString address;
    };
    using LinkTargets = std::function<QList<LinkTarget>()>;

    // The overlays are made as children of the grid's viewport, so they
    // scroll and clip with it. The document must outlive the grid.
    PropertyGrid(QTableWidget* grid, PageDocument& document, QObject* parent = nullptr);
    ~PropertyGrid() override;

    // Shows what the document holds now; for changes the document does not
    // announce (a page's start settings taken from its window).
    void refresh();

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
    // Where the link combo boxes ("url地址") find the pages they offer: asked
    // each time one of them is shown and each time its list opens, so the
    // pages are those on disk then. None set: they offer no pages.
    void setLinkTargets(LinkTargets targets);

    // The style rows of a component view (under the heading row "样式"):
    // the row of the style with the id, 0 when the view shows none.
    int styleRow(std::string_view id) const;
    int styleHeadingRow() const { return m_styleHeading; }
    // The combo box or colour picker over a style's row; none for a style
    // typed into its cell alone (a number).
    QWidget* styleOverlay(std::string_view id) const;

signals:
    // The window view hides the design surface's selection handles.
    void hideHandlesRequested();
    // A "添加" label was pressed with the left button, or Enter or Space
    // was pressed on it.
    void addLabelClicked(qingwu::app::PropertyGrid::Overlay which);
    // A colour picker took a colour from its dialog (0xBBGGRR).
    void colourChosen(qingwu::app::PropertyGrid::Overlay which, std::uint32_t colour);
    // The user chose an item of a combo box overlay or finished typing into
    // it; setting it from a record is not reported. An item that stands for
    // a value (a link combo box's page) reports that value.
    void comboTextChosen(qingwu::app::PropertyGrid::Overlay which, const QString& text);
    // A style's combo box or colour picker gave it a value as the style
    // panel shows one ("#FF0000", "实线", a font); empty clears it ("默认").
    void styleChosen(const QString& id, const QString& value);
    // A view has been written into the grid (its rows and overlays).
    void viewShown();

private:
    struct Overlays;
    void connectOverlay(Overlay which, QWidget* widget);
    void makeStyleOverlays();
    void showStyles(const PropertyView& view);
    void writeStyleHeading(int row);
    void writeHeading();
    void showView(const PropertyView& view);
    void showWindow();
    void showOne(ControlRef ref);
    void showGroup(const QList<ControlRef>& refs, ControlRef current);
    // A component or the settings changed: the view is shown again once the
    // undo step that changed them is over.
    void onComponentChanged(ControlRef ref);
    void onSettingsChanged();
    void showIfStale();
    void placeOverlays();
    void fillLinkTargets(QComboBox* combo);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableWidget* m_grid;
    QObject* m_viewport = nullptr;  // the grid's viewport, which the filter watches
    PageDocument& m_document;
    std::unique_ptr<Overlays> m_overlays;
    View m_view = View::None;
    ComponentKind m_kind = ComponentKind::Label;
    std::int64_t m_shownHandle = 0;  // the component whose rows are shown
    QList<ControlRef> m_group;       // a group view's components, the shown one first
    bool m_stale = false;            // what the view shows changed
    QColor m_headingColour;          // invalid: the style's own
    LinkTargets m_linkTargets;
    // The style overlays (by style, in table order; none for a number) and
    // the rows the view on show puts them over.
    struct StyleOverlay {
        std::string id;
        QWidget* widget = nullptr;
        int row = 0;
    };
    std::vector<StyleOverlay> m_styleOverlays;
    int m_styleHeading = 0;
};

}  // namespace qingwu::app
