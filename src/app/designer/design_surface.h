#pragma once
// The design surface: the components placed on the design window, each a
// widget that shows a component of the page model. Placing, resizing,
// dragging, nudging, typing and the component commands never change the
// model themselves: each works out what the page should become and pushes
// it to the document as a command; the widgets, the handles and the grid
// follow the document's signals.
//
// design_surface.cpp     creation, widgets, selection, handles layout
// placement.cpp          component box picks and placement by a frame
// component_events.cpp   presses, drags and keys on the components
// handle_events.cpp      resizing by the handles
// component_operations.cpp the six commands of the popup menu

#include <QObject>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "designer/surface_state.h"
#include "model/arrange.h"
#include "model/stacking.h"
#include "model/page_model.h"

class QMouseEvent;
class QKeyEvent;

namespace qingwu::app {

class ComponentBox;
class PageDocument;
class ComponentEvents;
class DesignWindow;
class FocusFrame;
class GridViews;
class SelectionOverlay;
class SelectionHandles;

class DesignSurface : public QObject {
    Q_OBJECT
public:
    DesignSurface(DesignWindow* window, ComponentBox* box, PageDocument& document, GridViews& grid,
                  QObject* parent = nullptr);
    ~DesignSurface() override;

    const SurfaceState& state() const { return m_state; }
    PageModel& model() { return m_model; }
    PageDocument& document() { return m_document; }
    DesignWindow* window() const { return m_window; }
    ComponentBox* box() const { return m_box; }
    SelectionHandles& handles() const { return *m_handles; }

    // Once, when the main window has made the design window: measures the
    // frame offsets, hides the handles and shows the window in the grid.
    void onDesignWindowCreated();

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

    // The mouse position in the surface's coordinates for a screen position.
    QPoint pointerInWindow(const QPointF& globalPosition) const;

    // Component box (placement.cpp).
    void onBoxLabelPressed(ComponentKind kind);
    // A press on the window places the kind chosen in the component box,
    // or begins a rubber band that selects what it touches (Shift or Ctrl:
    // adds to the selection).
    void onDesignWindowLeftPressed(QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void onDesignWindowMouseMoved(QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void onDesignWindowLeftReleased(QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void onDesignWindowRightPressed(QPoint globalPosition);
    // Places a component of the chosen kind in the frame from placeStart to
    // end; returns its handle or kNoControl when nothing was placed.
    ControlRef placeComponent(QPoint end);

    // Selection (design_surface.cpp).
    void selectComponent(ComponentKind kind, ControlRef ref, Qt::MouseButton button);
    void layoutHandles(ControlRef ref);
    void hideHandles();

    // Components (component_events.cpp).
    // A press selects the component (Shift or Ctrl: adds it to the
    // selection or takes it out) and begins dragging everything selected.
    void onComponentLeftPressed(QWidget* receiver, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void onComponentRightPressed(QWidget* receiver, QPoint globalPosition);
    // The selected components follow the mouse, snapping to the others and
    // to the window unless Alt is held.
    void onComponentMoved(QWidget* receiver, const QPointF& globalPosition,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void onComponentLeftReleased();
    void onPictureBoxRightReleased();
    // An arrow key nudges the selected components by one pixel (ten with
    // Shift); true when the key was taken.
    bool onComponentKey(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Keys on the design window: arrows, Delete, Esc, select all, copy, cut,
    // paste; true when the key was taken.
    bool onSurfaceKey(QKeyEvent* event);
    // The editing mode: typing into an edit box, a text box, a table's
    // cells or a drop-down list is entered on purpose (a double click,
    // Enter or F2; `at` is where the double click was, in the widget) and
    // left with Esc, a press elsewhere or another selection. Outside it a
    // key on a selected component acts on the design.
    void beginEditing(ControlRef ref, std::optional<QPoint> at = std::nullopt);
    void endEditing();
    bool isEditing(ControlRef ref) const { return ref != kNoControl && ref == m_editing; }
    ControlRef editing() const { return m_editing; }
    // Enter in an edit box; true when it was taken (the box became single-line).
    bool onEditBoxEnter(QWidget* receiver);

    // Handles (handle_events.cpp), number 1 to 8.
    void onHandlePressed(int number, QPoint position);
    void onHandleMoved(int number, const QPointF& globalPosition, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void onHandleReleased(int number);

    // Commands (component_operations.cpp).
    std::optional<ControlRef> findSelected() const;
    void onCopyComponent();
    void onPasteComponent();
    void onDeleteComponent();
    void onLockComponent();
    void onUnlockComponent();
    void onPasteOuterText();
    void onCutComponents();
    void onSelectAll();
    void onClearSelection();
    // Moves the selected components that are not locked, as one step.
    void nudgeSelection(int dx, int dy);

    // Arranging the selection (arrange_commands.cpp), each one undo step:
    // to the current component, or to the window when it is alone.
    void alignSelection(Alignment alignment);
    void distributeSelection(Direction direction);
    void sizeSelectionAlike(SizeMatch match);
    void restackSelection(Stacking stacking);
    // The grid a dragged selection snaps to and the window shows; 0: none.
    void setGrid(int size);
    // The guide lines shown while a drag snaps.
    const std::vector<Guide>& guides() const;

    // The smallest width and height a component is given by the mouse.
    static constexpr int kMinimumSize = kMinimumComponentSize;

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

    QWidget* surface() const;
    QWidget* addWidget(const Component& component);
    void stackInPageOrder(ControlRef ref, QWidget* widget);
    void removeWidget(ControlRef ref);
    // Pushes the component moved or resized to the place.
    void moveComponent(ControlRef ref, const QRect& place, const QString& text, int mergeId, int gesture);
    bool inMouseGesture() const { return m_state.gesture == Gesture::Moving || m_state.gesture == Gesture::Resizing; }
    void setLocked(bool locked);
    void connectContentEdits(QWidget* widget, const Component& component);
    void showOperationsMenu(QPoint globalPosition);
    bool isDesignWindowShown() const;
    void showSelectionFrames();
    void scheduleSelectionFrames();
    void connectArrangeMenu();
    void selectInBand(QPoint end);

    void restackWidgets();
    void beginGroupDrag(QPoint pointer);
    // The lines a gesture may snap to: every component but `moving` (and
    // the selection, when it moves) and the window.
    void prepareSnapping(ControlRef moving);
    QPoint snappedPlaceEnd(QPoint position, Qt::KeyboardModifiers modifiers);
    std::vector<ControlRef> selectedUnlocked() const;
    // The box of a component, as the arrangement arithmetic takes it.
    Box boxOf(ControlRef ref) const;
    Box windowBox() const;
    void pushBoxes(const std::vector<std::pair<ControlRef, Box>>& boxes, const QString& text, int mergeId = -1,
                   int gesture = 0);

    DesignWindow* m_window;
    ComponentBox* m_box;
    PageDocument& m_document;
    PageModel& m_model;
    ControlRef m_editing = kNoControl;  // the component typed into, if any
    int m_gesture = 0;  // the document's serial of the drag or resize under way
    // Set while a widget is made to show its component: what it then reports
    // as changed is the model's own value, not an edit.
    int m_showing = 0;
    GridViews& m_grid;
    SurfaceState m_state;
    std::unique_ptr<SelectionHandles> m_handles;
    FocusFrame* m_focusFrame;
    SelectionOverlay* m_overlay;
    bool m_framesPending = false;
    // What a drag of the selection began from: the pointer, each moving
    // component's box, and the lines of everything else it may snap to.
    struct GroupDrag {
        QPoint pointer;
        std::vector<std::pair<ControlRef, Box>> start;
        std::optional<SnapTargets> targets;
    } m_drag;
    // What was copied: each component whole, in page order.
    std::vector<ComponentSnapshot> m_copied;
    std::array<std::unique_ptr<ComponentEvents>, kKindCount> m_events;
    std::unordered_map<ControlRef, QPointer<QWidget>> m_widgets;
};

// The kind whose word begins a key ("单选框4" gives the radio button), if any.
std::optional<ComponentKind> kindOfName(const QString& key);

}  // namespace qingwu::app
