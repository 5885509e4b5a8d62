#include "document/undo_commands.h"

#include "document/page_document.h"

namespace qingwu::app {

AddComponentCommand::AddComponentCommand(PageDocument& document, ComponentSnapshot added,
                                         std::int32_t counterBefore, std::int32_t counterAfter, const QString& text)
    : QUndoCommand(text),
      m_document(document),
      m_added(std::move(added)),
      m_counterBefore(counterBefore),
      m_counterAfter(counterAfter) {}

void AddComponentCommand::undo() {
    m_document.removeComponent(m_added.component.handle);
    // The next component placed takes the number this one had.
    m_document.setCounter(m_added.component.kind, m_counterBefore);
}

void AddComponentCommand::redo() {
    if (std::exchange(m_done, false)) return;
    m_document.setCounter(m_added.component.kind, m_counterAfter);
    m_document.restoreComponent(m_added);
}

RemoveComponentCommand::RemoveComponentCommand(PageDocument& document, ComponentSnapshot removed, const QString& text)
    : QUndoCommand(text), m_document(document), m_removed(std::move(removed)) {}

void RemoveComponentCommand::undo() { m_document.restoreComponent(m_removed); }

void RemoveComponentCommand::redo() {
    if (std::exchange(m_done, false)) return;
    m_document.removeComponent(m_removed.component.handle);
}

ChangeComponentCommand::ChangeComponentCommand(PageDocument& document, ComponentSnapshot before,
                                               ComponentSnapshot after, const QString& text, int mergeId)
    : QUndoCommand(text),
      m_document(document),
      m_before(std::move(before)),
      m_after(std::move(after)),
      m_mergeId(mergeId) {}

void ChangeComponentCommand::undo() { m_document.restoreComponent(m_before); }

void ChangeComponentCommand::redo() {
    if (std::exchange(m_done, false)) return;
    m_document.restoreComponent(m_after);
}

bool ChangeComponentCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ChangeComponentCommand*>(other);
    if (!next || next->m_mergeId != m_mergeId || next->m_after.component.handle != m_after.component.handle)
        return false;
    m_after = next->m_after;
    return true;
}

SettingsCommand::SettingsCommand(PageDocument& document, PageSettings before, PageSettings after, const QString& text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after)) {}

void SettingsCommand::undo() { m_document.setSettings(m_before); }

void SettingsCommand::redo() {
    if (std::exchange(m_done, false)) return;
    m_document.setSettings(m_after);
}

}  // namespace qingwu::app
