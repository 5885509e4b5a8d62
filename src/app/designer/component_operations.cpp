// The commands of the popup menu "组件操作": copy, paste, delete, lock,
// unlock and paste outer text, on every selected component. None asks
// anything; a paste selects what it pasted, a deletion leaves nothing
// selected.

#include <QClipboard>
#include <QGuiApplication>

#include "designer/component_widgets.h"
#include "designer/design_surface.h"
#include "designer/grid_views.h"
#include "document/page_document.h"

namespace qingwu::app {

// The page's current component, when there is one.
std::optional<ControlRef> DesignSurface::findSelected() const {
    const Component* component = m_model.component(m_document.current());
    if (!component) return std::nullopt;
    return component->handle;
}

// Copies every selected component whole, in the page order, so a paste
// gives the same stack.
void DesignSurface::onCopyComponent() {
    std::vector<ComponentSnapshot> copied;
    for (ControlRef ref : m_model.pageOrder()) {
        if (!m_document.isSelected(ref)) continue;
        if (std::optional<ComponentSnapshot> snapshot = m_model.snapshot(ref)) copied.push_back(std::move(*snapshot));
    }
    if (!copied.empty()) m_copied = std::move(copied);
}

// The copies land beside the originals (10 px right and down, inside the
// page), keep their places to each other and every property, and are
// selected; the whole paste is one undo step.
void DesignSurface::onPasteComponent() {
    if (m_copied.empty()) return;
    std::vector<Box> boxes;
    for (const ComponentSnapshot& s : m_copied)
        boxes.push_back({s.component.left, s.component.top, s.component.width, s.component.height});
    const std::vector<Box> places = pastedBoxes(boxes, m_snap.page());
    QList<ControlRef> pasted;
    {
        const PageDocument::Step step(m_document, QStringLiteral("粘贴组件"));
        for (size_t i = 0; i < m_copied.size(); ++i) {
            const ComponentSnapshot& copy = m_copied[i];
            const Box& box = places[i];
            PlannedComponent plan = m_model.plannedPlacement(copy.component.kind, box.left, box.top, box.width,
                                                             box.height, m_document.newEditBoxMode());
            ComponentSnapshot made = pastedComponent(copy, plan.snapshot, box.left, box.top);
            const ControlRef ref = made.component.handle;
            m_document.addComponent(std::move(made), m_model.counter(copy.component.kind), plan.counter,
                                    QStringLiteral("粘贴组件"));
            if (m_model.component(ref)) pasted.append(ref);
        }
    }
    // A second paste lands beside the first.
    for (size_t i = 0; i < m_copied.size(); ++i) {
        m_copied[i].component.left = places[i].left;
        m_copied[i].component.top = places[i].top;
    }
    m_document.setSelection(pasted, pasted.isEmpty() ? kNoControl : pasted.last());
}

void DesignSurface::onDeleteComponent() {
    const QList<ControlRef> selected = m_document.selection();
    if (selected.isEmpty()) return;
    m_document.removeComponents(selected, QStringLiteral("删除组件"));
}

void DesignSurface::onCutComponents() {
    onCopyComponent();
    onDeleteComponent();
}

void DesignSurface::onSelectAll() { m_document.selectAll(); }

void DesignSurface::onClearSelection() { m_document.clearSelection(); }

void DesignSurface::setLocked(bool locked) {
    QList<ComponentSnapshot> afters;
    for (ControlRef ref : m_document.selection()) {
        std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
        if (!after) continue;
        after->component.locked = locked;
        afters.append(std::move(*after));
    }
    m_document.changeComponents(afters, locked ? QStringLiteral("锁定组件") : QStringLiteral("解锁组件"));
}

void DesignSurface::onLockComponent() { setLocked(true); }

void DesignSurface::onUnlockComponent() { setLocked(false); }

void DesignSurface::onPasteOuterText() {
    std::optional<ComponentSnapshot> after = m_model.snapshot(m_document.current());
    if (!after) return;
    Component& c = after->component;
    if (c.kind != ComponentKind::TextBox && c.kind != ComponentKind::EditBox) return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    c.content = contentForModel(clipboard ? clipboard->text() : QString());
    m_document.changeComponent(*after, QStringLiteral("粘贴外部文字"));
}

}  // namespace qingwu::app
