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
    const std::int32_t counterBefore = m_model.counter(*kind);
    const ControlRef ref = m_model.placeComponent(*kind, 1, 1, m_state.copiedWidth, m_state.copiedHeight,
                                                  m_grid.inputModeText().toStdString());
    if (const Component* component = m_model.component(ref)) addWidget(*component);
    m_document.recordAdded(ref, counterBefore, QStringLiteral("粘贴组件"));
    // The pasted component is the one selected: the handles go to it, the
    // grid shows it, and an edit there changes it.
    m_document.select(ref);
}

void DesignSurface::onDeleteComponent() {
    const std::optional<ControlRef> ref = findSelected();
    if (!ref) return;
    const std::optional<ComponentSnapshot> before = m_model.snapshot(*ref);
    m_document.removeComponent(*ref);
    if (before) m_document.recordRemoved(*before, QStringLiteral("删除组件"));
}

void DesignSurface::setLocked(bool locked) {
    const std::optional<ControlRef> ref = findSelected();
    if (!ref) return;
    const std::optional<ComponentSnapshot> before = m_model.snapshot(*ref);
    m_model.component(*ref)->locked = locked;
    if (QWidget* widget = widgetOf(*ref)) showLock(widget, locked);
    if (before) m_document.recordChanged(*before, locked ? QStringLiteral("锁定组件") : QStringLiteral("解锁组件"));
}

void DesignSurface::onLockComponent() { setLocked(true); }

void DesignSurface::onUnlockComponent() { setLocked(false); }

void DesignSurface::onPasteOuterText() {
    Component* component = m_model.component(m_document.current());
    if (!component || (component->kind != ComponentKind::TextBox && component->kind != ComponentKind::EditBox)) return;
    const std::optional<ComponentSnapshot> before = m_model.snapshot(component->handle);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    component->content = contentForModel(clipboard ? clipboard->text() : QString());
    showComponent(component->handle);
    if (before) m_document.recordChanged(*before, QStringLiteral("粘贴外部文字"));
}

}  // namespace qingwu::app
