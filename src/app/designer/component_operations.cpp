// The commands of the popup menu "组件操作": copy, paste, delete, lock,
// unlock and paste outer text. None asks anything and none touches the page
// code; a paste selects what it pasted, a deletion leaves nothing selected.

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

void DesignSurface::onCopyComponent() {
    const std::optional<ControlRef> ref = findSelected();
    if (!ref) return;
    const Component* component = m_model.component(*ref);
    m_state.copiedName = QString::fromStdString(component->key());
    m_state.copiedWidth = component->width;
    m_state.copiedHeight = component->height;
}

void DesignSurface::onPasteComponent() {
    const std::optional<ComponentKind> kind = kindOfName(m_state.copiedName);
    if (!kind) return;
    // Only the kind and the size are copied: the new component has its own
    // number, caption and default record, in the top-left corner.
    const ControlRef ref = m_document.placeComponent(*kind, 1, 1, m_state.copiedWidth, m_state.copiedHeight,
                                                     m_grid.inputModeText().toStdString(), QStringLiteral("粘贴组件"));
    // The pasted component is the one selected: the handles go to it, the
    // grid shows it, and an edit there changes it.
    m_document.select(ref);
}

void DesignSurface::onDeleteComponent() {
    const std::optional<ControlRef> ref = findSelected();
    if (!ref) return;
    m_document.removeComponents({*ref}, QStringLiteral("删除组件"));
}

void DesignSurface::setLocked(bool locked) {
    const std::optional<ControlRef> ref = findSelected();
    if (!ref) return;
    std::optional<ComponentSnapshot> after = m_model.snapshot(*ref);
    if (!after) return;
    after->component.locked = locked;
    m_document.changeComponent(*after, locked ? QStringLiteral("锁定组件") : QStringLiteral("解锁组件"));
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
