#pragma once
// The design surface: the view of the page on the design window. It shows
// each component of the page model as a widget, stacked as the page orders
// them, the frames around the selected components and the handles around
// the current one; it follows the document's signals only. The mouse and
// the keys on it go to the current tool (select_tool.h, place_tool.h),
// which keeps its gesture's state and snaps through the one SnapHelper;
// neither the view nor the tools change the model themselves: each works
// out what the page should become and pushes it to the document as a
// command. The design window's actions (the clipboard keys, the commands
// of the popup menu, arranging) are DesignActions (design_actions.h), which
// act on the document; the surface forwards its keys to them.
//
// design_surface.cpp        creation, widgets, stacking, selection shown, the grid, routing to the tools and actions
// component_events.cpp      each kind's event filter; the editing mode (typing into a component)

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "designer/snap_helper.h"
#include "model/arrange.h"
#include "model/stacking.h"
#include "model/page_model.h"

class QMouseEvent;
class QKeyEvent;

namespace qingwu::app {

class ComponentBox;
class PageDocument;
class ComponentEvents;
class DesignActions;
class DesignTool;
class DesignWindow;
class FocusFrame;
class GridViews;
class PlaceTool;
class SelectTool;
class SelectionOverlay;
class SelectionHandles;
struct ToolEvent;

class DesignSurface : public QObject {
    Q_OBJECT
public:
    DesignSurface(DesignWindow* window, ComponentBox* box, PageDocument& document, GridViews& grid,
                  QObject* parent = nullptr);
    ~DesignSurface() override;

    PageModel& model() { return m_model; }
    PageDocument& document() { return m_document; }
    DesignWindow* window() const { return m_window; }
    ComponentBox* box() const { return m_box; }
    QWidget* surfaceWidget() const;
    GridViews& gridViews() const { return m_grid; }
    SelectionHandles& handles() const { return *m_handles; }
    FocusFrame* focusFrame() const { return m_focusFrame; }
    SnapHelper& snapping() { return m_snap; }
    const SnapHelper& snapping() const { return m_snap; }

    // The tools: the place tool while a kind is chosen in the component
    // box, else the select tool.
    SelectTool& selectTool() const { return *m_selectTool; }
    PlaceTool& placeTool() const { return *m_placeTool; }
    DesignTool& currentTool() const { return *m_tool; }

    // Once, when the main window has made the design window: hides the
    // handles and shows the window in the grid.
    void onDesignWindowCreated();

    // ---- The components shown -------------------------------------------
    // The widget that shows a component, or null.
    QWidget* widgetOf(ControlRef ref) const;
    // Creates the widgets of components the model holds without one (a
    // loaded project) and drops those of components it no longer holds.
    void showModel();
    // Empties the page: hides the handles and removes every component.
    void clearComponents();
    // Shows the component's values again after they changed outside the
    // surface (a property edit): place, size, caption, contents, picture.
    void showComponent(ControlRef ref);
    // The box of a component, as the arrangement arithmetic takes it.
    Box boxOf(ControlRef ref) const;

    // The keys go to the component's widget when it takes them, else to
    // the surface.
    void focusComponent(ControlRef ref);

    // The mouse position in the surface's coordinates for a screen position.
    QPoint pointerInWindow(const QPointF& globalPosition) const;

    // ---- The selection shown ----------------------------------------------
    // Makes the component the current one (a left press on an edit box
    // makes it multi-line again, in the gesture given).
    void selectComponent(ComponentKind kind, ControlRef ref, Qt::MouseButton button, int gesture = 0);
    void layoutHandles(ControlRef ref);
    void hideHandles();
    // The guide lines a snapped gesture holds to; shown until replaced.
    void showGuides(std::vector<Guide> guides);
    const std::vector<Guide>& guides() const;
    void showOperationsMenu(QPoint globalPosition);

    // ---- Tools ------------------------------------------------------------
    // A kind pressed in the component box: the place tool, when the design
    // window is shown.
    void onBoxLabelPressed(ComponentKind kind);
    // No kind chosen any more: the select tool.
    void dropPick();
    // Mouse events on a component's widget (or one inside it), from its
    // kind's event filter; true when taken.
    bool onComponentMouse(QWidget* receiver, QMouseEvent* event);
    // An arrow key on a component, at the moment its kind takes it; true
    // when taken.
    bool onComponentKey(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Keys on the design window: the current tool's (arrows, Esc), then
    // Delete, Enter and F2, select all, copy, cut, paste; true when taken.
    bool onSurfaceKey(QKeyEvent* event);

    // ---- The editing mode (component_events.cpp) --------------------------
    // Typing into an edit box, a text box, a table's cells or a drop-down
    // list is entered on purpose (a double click, Enter or F2; `at` is
    // where the double click was, in the widget) and left with Esc, a press
    // elsewhere or another selection. Outside it a key on a selected
    // component acts on the design.
    void beginEditing(ControlRef ref, std::optional<QPoint> at = std::nullopt);
    void endEditing();
    bool isEditing(ControlRef ref) const { return ref != kNoControl && ref == m_editing; }
    ControlRef editing() const { return m_editing; }
    // Enter in an edit box; true when it was taken (the box became single-line).
    bool onEditBoxEnter(QWidget* receiver);

    // ---- Actions (design_actions.h) ------------------------------------------
    // What the design window's keys and menus do to the page: the surface
    // forwards its keys there; the shell's menus call them.
    DesignActions& actions() const { return *m_actions; }
    // The grid a dragged selection snaps to and the window shows; 0: none.
    void setGrid(int size);

    // The smallest width and height a component is given by the mouse.
    static constexpr int kMinimumSize = kMinimumComponentSize;
    // The height of a phone's screen the phone view shows at most.
    static constexpr int kPhoneScreenHeight = 844;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The document's signals: the widgets follow every change an undo or
    // redo makes.
    void onComponentAdded(ControlRef ref);
    void onComponentRemoved(ControlRef ref);
    void onSelectionChanged();
    void onComponentChanged(ControlRef ref);
    void onSettingsChanged();
    void onPhoneViewChanged();
    // The window's place and size: the page's, or on the phone a phone's
    // width.
    void showPlacement();
    // The veils over components hidden on phones, in the phone view.
    void showVeils();

    QWidget* addWidget(const Component& component);
    void stackInPageOrder(ControlRef ref, QWidget* widget);
    void removeWidget(ControlRef ref);
    void restackWidgets();
    void connectContentEdits(QWidget* widget, const Component& component);
    bool isDesignWindowShown() const;
    void showSelectionFrames();
    void scheduleSelectionFrames();
    // Hands a mouse event to the current tool; a right press shows the
    // component menu instead.
    void toTool(QEvent::Type type, const ToolEvent& event);
    void rightPressed(const ToolEvent& event, QPoint globalPosition);
    bool handleEvent(int number, QMouseEvent* event);

    DesignWindow* m_window;
    ComponentBox* m_box;
    PageDocument& m_document;
    PageModel& m_model;
    ControlRef m_editing = kNoControl;  // the component typed into, if any
    // Set while a widget is made to show its component: what it then reports
    // as changed is the model's own value, not an edit.
    int m_showing = 0;
    GridViews& m_grid;
    SnapHelper m_snap;
    std::unique_ptr<DesignActions> m_actions;
    std::unique_ptr<SelectTool> m_selectTool;
    std::unique_ptr<PlaceTool> m_placeTool;
    DesignTool* m_tool = nullptr;
    std::unique_ptr<SelectionHandles> m_handles;
    FocusFrame* m_focusFrame;
    SelectionOverlay* m_overlay;
    bool m_framesPending = false;
    std::array<std::unique_ptr<ComponentEvents>, kKindCount> m_events;
    std::unordered_map<ControlRef, QPointer<QWidget>> m_widgets;
};

// The kind whose word begins a key ("单选框4" gives the radio button), if any.
std::optional<ComponentKind> kindOfName(const QString& key);

}  // namespace qingwu::app
