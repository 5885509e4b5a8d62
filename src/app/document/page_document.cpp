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
    clearHistory();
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

void PageDocument::clearHistory() {
    m_undo.clear();
    // Clearing drops an undo step a Step has begun too.
    m_macroOpen = false;
}

void PageDocument::push(QUndoCommand* command) {
    // The Step's undo step is begun by its first push, so a Step that pushes
    // nothing leaves no empty step behind.
    if (m_stepDepth > 0 && !m_macroOpen) {
        m_undo.beginMacro(m_stepText);
        m_macroOpen = true;
    }
    m_undo.push(command);
}

PageDocument::Step::Step(PageDocument& document, const QString& text) : m_document(document) {
    if (m_document.m_stepDepth++ == 0) m_document.m_stepText = text;
}

PageDocument::Step::~Step() {
    if (--m_document.m_stepDepth > 0 || !m_document.m_macroOpen) return;
    m_document.m_macroOpen = false;
    m_document.m_undo.endMacro();
}

void PageDocument::addComponent(ComponentSnapshot added, std::int32_t counterBefore, std::int32_t counterAfter,
                                const QString& text) {
    const ControlRef ref = added.component.handle;
    if (ref == kNoControl || m_model.component(ref)) return;
    push(new AddComponentCommand(*this, std::move(added), counterBefore, counterAfter, text));
}

ControlRef PageDocument::placeComponent(ComponentKind kind, int left, int top, int width, int height,
                                        std::string_view inputMode, const QString& text) {
    PlannedComponent plan = m_model.plannedPlacement(kind, left, top, width, height, inputMode);
    const ControlRef ref = plan.snapshot.component.handle;
    addComponent(std::move(plan.snapshot), m_model.counter(kind), plan.counter, text);
    return m_model.component(ref) ? ref : kNoControl;
}

void PageDocument::removeComponents(const QList<ControlRef>& refs, const QString& text) {
    const Step step(*this, text);
    // Each is taken as it is just before its own removal, so undoing the
    // removals in reverse puts every one back where it was.
    for (ControlRef ref : refs) {
        if (std::optional<ComponentSnapshot> before = m_model.snapshot(ref))
            push(new RemoveComponentCommand(*this, std::move(*before), text));
    }
}

void PageDocument::changeComponent(const ComponentSnapshot& after, const QString& text, int mergeId, int gesture) {
    std::optional<ComponentSnapshot> before = m_model.snapshot(after.component.handle);
    if (!before || before->component.kind != after.component.kind) return;
    ComponentSnapshot wanted = after;
    wanted.index = before->index;
    wanted.pageIndex = before->pageIndex;
    if (wanted == *before) return;
    push(new ChangeComponentCommand(*this, std::move(*before), std::move(wanted), text, mergeId, gesture));
}

void PageDocument::changeComponents(const QList<ComponentSnapshot>& afters, const QString& text) {
    const Step step(*this, text);
    for (const ComponentSnapshot& after : afters) changeComponent(after, text);
}

void PageDocument::changeSettings(const PageSettings& after, const QString& text, int mergeId) {
    if (m_model.settings == after) return;
    push(new SettingsCommand(*this, m_model.settings, after, text, mergeId));
}

void PageDocument::endGesture() {
    if (!m_inGesture) return;
    m_inGesture = false;
    emit gestureEnded();
}

}  // namespace qingwu::app
