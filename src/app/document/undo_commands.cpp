/*
 * Each command keeps the states before and after a change to the page and sets them through
 * PageDocument calls: restoreComponent, removeComponent, setCounter, setPhonePlaceOf, setPageOrder
 * and setSettings. Redo sets the command's own state first and then calls QUndoCommand::redo,
 * which redoes its children. Undo calls QUndoCommand::undo first, which undoes the children, and
 * then restores its own state. So a rewrite of the code that was joined to a change is taken back
 * before that change is. ChangeComponentCommand and SettingsCommand merge runs of pushes into one
 * step.
 */
#include "document/undo_commands.h"

#include <algorithm>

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
    // The children are undone first, while the component they followed is still on the page.
    QUndoCommand::undo();
    m_document.removeComponent(m_added.component.handle);
    // The next component placed takes the number this one had.
    m_document.setCounter(m_added.component.kind, m_counterBefore);
}

void AddComponentCommand::redo() {
    // Redo sets the kind's counter back to its value after the add, so a redo does not let a later
    // placement reuse this component's number.
    m_document.setCounter(m_added.component.kind, m_counterAfter);
    m_document.restoreComponent(m_added);
    QUndoCommand::redo();
}

RemoveComponentCommand::RemoveComponentCommand(PageDocument& document, ComponentSnapshot removed, const QString& text)
    : QUndoCommand(text), m_document(document), m_removed(std::move(removed)) {}

void RemoveComponentCommand::undo() {
    QUndoCommand::undo();
    m_document.restoreComponent(m_removed);
}

void RemoveComponentCommand::redo() {
    m_document.removeComponent(m_removed.component.handle);
    QUndoCommand::redo();
}

ChangeComponentCommand::ChangeComponentCommand(PageDocument& document, std::vector<Change> changes,
                                               const QString& text, int mergeId, int gesture)
    : QUndoCommand(text), m_document(document), m_changes(std::move(changes)), m_mergeId(mergeId), m_gesture(gesture) {}

void ChangeComponentCommand::undo() {
    QUndoCommand::undo();
    // The snapshots are restored last first, the reverse of the order redo uses.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) m_document.restoreComponent(it->before);
}

void ChangeComponentCommand::redo() {
    for (const Change& change : m_changes) m_document.restoreComponent(change.after);
    QUndoCommand::redo();
}

int ChangeComponentCommand::id() const {
    // Every command of a gesture gets the shared kGesture id, whatever its merge id. QUndoStack
    // then offers them to mergeWith, which checks that the gesture numbers are equal. For example,
    // gesture 7 with merge id 3, followed by gesture 7 with merge id 4, merges. Without a gesture
    // the merge id alone decides, and QUndoStack never merges a command whose id is -1.
    return m_gesture != PageDocument::kNoGesture ? PageDocument::kGesture : m_mergeId;
}

bool ChangeComponentCommand::sameComponents(const ChangeComponentCommand& other) const {
    // The handles are matched index by index, so the same components listed in another order do
    // not count as the same.
    if (other.m_changes.size() != m_changes.size()) return false;
    for (size_t i = 0; i < m_changes.size(); ++i) {
        if (other.m_changes[i].after.component.handle != m_changes[i].after.component.handle) return false;
    }
    return true;
}

bool ChangeComponentCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const ChangeComponentCommand*>(other);
    if (!next || next->id() != id() || next->m_gesture != m_gesture || !sameComponents(*next)) return false;
    bool unchanged = true;
    for (size_t i = 0; i < m_changes.size(); ++i) {
        // The first command's before snapshots stay as they are, and only the after snapshots are
        // taken from the later push.
        m_changes[i].after = next->m_changes[i].after;
        unchanged = unchanged && m_changes[i].after == m_changes[i].before;
    }
    // A run that ends where it began (a drag back to the start) is no step,
    // unless the code followed it meanwhile (its rewrites are in the step).
    setObsolete(unchanged && childCount() == 0);
    return true;
}

PhonePlacesCommand::PhonePlacesCommand(PageDocument& document, std::vector<Change> changes, QUndoCommand* parent)
    : QUndoCommand(parent), m_document(document), m_changes(std::move(changes)) {}

void PhonePlacesCommand::undo() {
    // As a child, this runs from its parent's QUndoCommand::undo, so the phone places return
    // before the parent's own change is undone.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) m_document.setPhonePlaceOf(it->ref, it->before);
}

void PhonePlacesCommand::redo() {
    for (const Change& change : m_changes) m_document.setPhonePlaceOf(change.ref, change.after);
}

void PhonePlacesCommand::append(const std::vector<Change>& changes) {
    // For example, A (p0 to p1) followed by A (p1 to p2) and B (q0 to q1) gives A (p0 to p2) and
    // adds B at the end.
    for (const Change& change : changes) {
        auto same = std::find_if(m_changes.begin(), m_changes.end(),
                                 [&](const Change& c) { return c.ref == change.ref; });
        if (same != m_changes.end()) same->after = change.after;
        else m_changes.push_back(change);
    }
}

ReorderCommand::ReorderCommand(PageDocument& document, std::vector<ControlRef> before, std::vector<ControlRef> after,
                               const QString& text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after)) {}

void ReorderCommand::undo() {
    QUndoCommand::undo();
    // The whole page order is stored and set at once, not the single move.
    m_document.setPageOrder(m_before);
}

void ReorderCommand::redo() {
    m_document.setPageOrder(m_after);
    QUndoCommand::redo();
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
    if (m_after == m_before && childCount() == 0) setObsolete(true);
    return true;
}

void SettingsCommand::undo() {
    QUndoCommand::undo();
    m_document.setSettings(m_before);
}

void SettingsCommand::redo() {
    m_document.setSettings(m_after);
    QUndoCommand::redo();
}

}  // namespace qingwu::app
