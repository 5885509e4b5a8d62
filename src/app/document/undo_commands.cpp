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
    m_document.setCounter(m_added.component.kind, m_counterAfter);
    m_document.restoreComponent(m_added);
}

RemoveComponentCommand::RemoveComponentCommand(PageDocument& document, ComponentSnapshot removed, const QString& text)
    : QUndoCommand(text), m_document(document), m_removed(std::move(removed)) {}

void RemoveComponentCommand::undo() { m_document.restoreComponent(m_removed); }

void RemoveComponentCommand::redo() { m_document.removeComponent(m_removed.component.handle); }

ChangeComponentCommand::ChangeComponentCommand(PageDocument& document, ComponentSnapshot before,
                                               ComponentSnapshot after, const QString& text, int mergeId, int gesture)
    : QUndoCommand(text),
      m_document(document),
      m_before(std::move(before)),
      m_after(std::move(after)),
      m_mergeId(mergeId),
      m_gesture(gesture) {}

void ChangeComponentCommand::undo() { m_document.restoreComponent(m_before); }

void ChangeComponentCommand::redo() { m_document.restoreComponent(m_after); }

int ChangeComponentCommand::id() const {
    return m_gesture != PageDocument::kNoGesture ? PageDocument::kGesture : m_mergeId;
}

bool ChangeComponentCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ChangeComponentCommand*>(other);
    if (!next || next->id() != id() || next->m_gesture != m_gesture ||
        next->m_after.component.handle != m_after.component.handle)
        return false;
    m_after = next->m_after;
    // A run that ends where it began (a drag back to the start) is no step.
    setObsolete(m_after == m_before);
    return true;
}

SettingsCommand::SettingsCommand(PageDocument& document, PageSettings before, PageSettings after, const QString& text,
                                 int mergeId)
    : QUndoCommand(text),
      m_document(document),
      m_before(std::move(before)),
      m_after(std::move(after)),
      m_mergeId(mergeId) {}

// A run of steps with the same id (the sizes a resize of the window passes
// through) is one undo step; one that ends where it began is none.
bool SettingsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SettingsCommand*>(other);
    m_after = next->m_after;
    if (m_after == m_before) setObsolete(true);
    return true;
}

void SettingsCommand::undo() { m_document.setSettings(m_before); }

void SettingsCommand::redo() { m_document.setSettings(m_after); }

}  // namespace qingwu::app
