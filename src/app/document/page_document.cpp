#include "document/page_document.h"

#include "document/undo_commands.h"

namespace qingwu::app {

PageDocument::PageDocument(QObject* parent) : QObject(parent) {}

void PageDocument::setMode(Mode mode) {
    m_mode = mode;
    emit modeChanged(mode);
}

void PageDocument::setFileName(const QString& name) {
    if (name == m_fileName) return;
    m_fileName = name;
    emit fileNameChanged(name);
}

void PageDocument::markSaved() {
    m_undo.setClean();
    m_restored = false;
}

void PageDocument::select(ControlRef ref) {
    const Component* component = m_model.component(ref);
    if (!component) ref = kNoControl;
    if (ref == m_current) return;
    m_current = ref;
    m_selection.clear();
    if (component) {
        m_selection.append(ref);
        m_model.setCurrent(component->kind, ref);
    }
    emit selectionChanged();
}

void PageDocument::replacePage(PageModel page) {
    m_undo.clear();
    m_model = std::move(page);
    m_selection.clear();
    m_current = kNoControl;
    emit pageReplaced();
}

void PageDocument::restoreComponent(const ComponentSnapshot& snapshot) {
    const bool present = m_model.component(snapshot.component.handle) != nullptr;
    m_model.restore(snapshot);
    if (present) emit componentChanged(snapshot.component.handle);
    else emit componentAdded(snapshot.component.handle);
}

void PageDocument::removeComponent(ControlRef ref) {
    const Component* c = m_model.component(ref);
    if (!c) return;
    // The views let go of the component while it still exists.
    emit componentRemoved(ref);
    m_model.removeComponent(c->kind, ref);
    if (m_selection.contains(ref)) {
        m_selection.removeAll(ref);
        if (m_current == ref) m_current = kNoControl;
        emit selectionChanged();
    }
}

void PageDocument::setSettings(const PageSettings& settings) {
    m_model.settings = settings;
    emit settingsChanged();
}

void PageDocument::recordAdded(ControlRef ref, std::int32_t counterBefore, const QString& text) {
    const std::optional<ComponentSnapshot> added = m_model.snapshot(ref);
    if (!added) return;
    const std::int32_t counterAfter = m_model.counter(added->component.kind);
    m_undo.push(new AddComponentCommand(*this, *added, counterBefore, counterAfter, text));
    emit componentAdded(ref);
}

void PageDocument::recordRemoved(const ComponentSnapshot& before, const QString& text) {
    m_undo.push(new RemoveComponentCommand(*this, before, text));
}

void PageDocument::recordChanged(const ComponentSnapshot& before, const QString& text, int mergeId) {
    const std::optional<ComponentSnapshot> after = m_model.snapshot(before.component.handle);
    if (!after || *after == before) return;
    m_undo.push(new ChangeComponentCommand(*this, before, *after, text, mergeId));
    emit componentChanged(before.component.handle);
}

void PageDocument::recordSettings(const PageSettings& before, const QString& text) {
    if (m_model.settings == before) return;
    m_undo.push(new SettingsCommand(*this, before, m_model.settings, text));
    emit settingsChanged();
}

}  // namespace qingwu::app
