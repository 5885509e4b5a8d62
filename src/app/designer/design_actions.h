#pragma once
// The design window's actions: the clipboard keys and menu commands (copy,
// cut, paste, delete, lock, unlock, paste outer text, select all), the
// arranging (align, distribute, same size, stacking, nudging) and the one
// way a tool pushes new boxes. They act on the document and on their own
// clipboard of copied components; from the view they take only what is on
// screen: the page's box, through the surface's SnapHelper. The surface
// forwards the keys it receives here; the popup menu "组件操作", the 排列
// menu and the shell's menus and toolbar call these directly. Each change is
// one undo step; locked components never move.
//
// design_actions.cpp  all of them

#include <QObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "model/arrange.h"
#include "model/page_model.h"
#include "model/stacking.h"

namespace qingwu::app {

class DesignWindow;
class PageDocument;
class SnapHelper;

class DesignActions : public QObject {
    Q_OBJECT
public:
    // Connects the design window's popup menu and its 排列 menu to the
    // actions.
    DesignActions(PageDocument& document, const SnapHelper& snap, DesignWindow* window, QObject* parent = nullptr);

    // ---- Commands ---------------------------------------------------------
    // The page's current component, when there is one.
    std::optional<ControlRef> findSelected() const;
    void onCopyComponent();
    void onPasteComponent();
    void onDeleteComponent();
    // "隐藏于手机": the selected components hidden on phones or shown again.
    void setHiddenOnPhone(bool hidden);
    void onLockComponent();
    void onUnlockComponent();
    void onPasteOuterText();
    void onCutComponents();
    void onSelectAll();
    void onClearSelection();

    // ---- Arranging, each one undo step -------------------------------------
    // To the current component, or to the page when it is alone.
    void alignSelection(Alignment alignment);
    void distributeSelection(Direction direction);
    void sizeSelectionAlike(SizeMatch match);
    void restackSelection(Stacking stacking);
    // Moves the selected components that are not locked, as one step.
    void nudgeSelection(int dx, int dy);
    // The selected components that are not locked, in selection order.
    std::vector<ControlRef> selectedUnlocked() const;
    // Pushes the components' new boxes as one change.
    void pushBoxes(const std::vector<std::pair<ControlRef, Box>>& boxes, const QString& text, int mergeId = -1,
                   int gesture = 0);

private:
    void setLocked(bool locked);
    void connectMenus(DesignWindow* window);

    PageDocument& m_document;
    PageModel& m_model;
    const SnapHelper& m_snap;
    // What was copied: each component whole, in page order.
    std::vector<ComponentSnapshot> m_copied;
};

}  // namespace qingwu::app
