#include "document/page_document.h"

#include "document/undo_commands.h"
#include "model/property_values.h"
#include "page/phone_layout.h"

#include <algorithm>

namespace qingwu::app {

PageDocument::PageDocument(QObject* parent) : QObject(parent), m_newEditBoxMode(kFirstInputMode) {
    connect(&m_undo, &QUndoStack::cleanChanged, this, &PageDocument::savedStateChanged);
    connect(this, &PageDocument::selectionChanged, this, &PageDocument::followEditBoxMode);
    connect(this, &PageDocument::componentChanged, this, &PageDocument::followEditBoxMode);
    // The phone layout undone away leaves nothing to show on the phone.
    connect(&m_undo, &QUndoStack::indexChanged, this, [this] {
        if (!m_pushing && m_phoneView && m_model.componentCount() > 0 && !hasPhoneLayout(m_model))
            setPhoneView(false);
    });
}

// The mode is one of the page's settings (a project keeps it in its file),
// held once; it is no step of the history.
void PageDocument::setMode(Mode mode) {
    m_model.settings.mode = mode;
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
    emit savedStateChanged();
}

void PageDocument::markRestored() {
    m_restored = true;
    emit savedStateChanged();
}

void PageDocument::select(ControlRef ref) { setSelection({ref}, ref); }

void PageDocument::setSelection(const QList<ControlRef>& refs, ControlRef current) {
    QList<ControlRef> selection;
    for (ControlRef ref : refs) {
        if (m_model.component(ref) && !selection.contains(ref)) selection.append(ref);
    }
    if (!selection.contains(current)) current = selection.isEmpty() ? kNoControl : selection.last();
    // Compared element by element: the toolkit's list comparison hands two
    // empty lists' null buffers to memcmp.
    const bool same = std::equal(selection.cbegin(), selection.cend(), m_selection.cbegin(), m_selection.cend());
    if (same && current == m_current) return;
    m_selection = selection;
    m_current = current;
    if (const Component* component = m_model.component(current)) m_model.setCurrent(component->kind, current);
    emit selectionChanged();
}

void PageDocument::toggleSelected(ControlRef ref) {
    QList<ControlRef> selection = m_selection;
    if (selection.removeAll(ref) > 0) {
        setSelection(selection, m_current == ref ? kNoControl : m_current);
        return;
    }
    selection.append(ref);
    setSelection(selection, ref);
}

void PageDocument::selectAll() {
    const std::vector<ControlRef>& order = m_model.pageOrder();
    setSelection(QList<ControlRef>(order.begin(), order.end()), m_current);
}

void PageDocument::replacePage(PageModel page) {
    // Another page opens on the desktop.
    setPhoneView(false);
    clearHistory();
    m_phonePending = false;
    const Mode before = mode();
    m_model = std::move(page);
    m_selection.clear();
    m_current = kNoControl;
    m_newEditBoxMode = kFirstInputMode;
    emit pageReplaced();
    if (mode() != before) emit modeChanged(mode());
}

void PageDocument::restoreComponent(const ComponentSnapshot& snapshot) {
    const bool present = m_model.component(snapshot.component.handle) != nullptr;
    // A component added anywhere, or changed on the desktop, is a change
    // the phone layout follows.
    if (m_pushing && (!present || !m_phoneView)) m_phonePending = true;
    m_model.restore(snapshot);
    if (present) emit componentChanged(snapshot.component.handle);
    else emit componentAdded(snapshot.component.handle);
}

void PageDocument::removeComponent(ControlRef ref) {
    const Component* c = m_model.component(ref);
    if (!c) return;
    if (m_pushing) m_phonePending = true;
    // The views let go of the component while it still exists.
    emit componentRemoved(ref);
    m_model.removeComponent(c->kind, ref);
    if (m_selection.contains(ref)) {
        m_selection.removeAll(ref);
        if (m_current == ref) m_current = kNoControl;
        emit selectionChanged();
    }
}

// The mode is no step of the history: a step taken back keeps the mode the
// user works in now.
void PageDocument::setSettings(const PageSettings& settings) {
    const Mode kept = mode();
    m_model.settings = settings;
    m_model.settings.mode = kept;
    emit settingsChanged();
}

void PageDocument::clearHistory() {
    m_undo.clear();
    m_lastPushed = nullptr;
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
    const int before = m_undo.index();
    m_pushing = true;
    m_undo.push(command);
    m_pushing = false;
    if (m_macroOpen) {
        // The open Step's undo step, which is the last one once it closes.
        m_lastPushed = m_undo.command(m_undo.index());
    } else {
        // A run that came back where it began is no step any more.
        m_lastPushed = m_undo.index() < before || m_undo.index() == 0 ? nullptr : m_undo.command(m_undo.index() - 1);
    }
    if (m_stepDepth == 0) {
        if (!m_inGesture) followPhoneLayout();
        emit changeMade();
    }
}

QUndoCommand* PageDocument::lastChange() const {
    if (!m_lastPushed || m_macroOpen || m_undo.index() == 0 || m_undo.index() == m_undo.cleanIndex()) return nullptr;
    const QUndoCommand* last = m_undo.command(m_undo.index() - 1);
    return last == m_lastPushed ? const_cast<QUndoCommand*>(last) : nullptr;
}

PageDocument::Step::Step(PageDocument& document, const QString& text) : m_document(document) {
    if (m_document.m_stepDepth++ == 0) m_document.m_stepText = text;
}

PageDocument::Step::~Step() {
    if (--m_document.m_stepDepth > 0 || !m_document.m_macroOpen) return;
    m_document.m_macroOpen = false;
    m_document.m_undo.endMacro();
    if (!m_document.m_inGesture) m_document.followPhoneLayout();
    emit m_document.changeMade();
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
    // Placed on the phone, it lies at the same spot on the desktop and is
    // the user's own on the phone.
    if (m_phoneView) qingwu::setPhonePlace(plan.snapshot.component, left, top, width, height);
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
    changeComponents({after}, text, mergeId, gesture);
}

void PageDocument::changeComponents(const QList<ComponentSnapshot>& afters, const QString& text, int mergeId,
                                    int gesture) {
    std::vector<ChangeComponentCommand::Change> changes;
    bool changed = false;
    for (const ComponentSnapshot& after : afters) {
        std::optional<ComponentSnapshot> before = m_model.snapshot(after.component.handle);
        if (!before || before->component.kind != after.component.kind) continue;
        ComponentSnapshot wanted = after;
        wanted.index = before->index;
        wanted.pageIndex = before->pageIndex;
        changed = changed || wanted != *before;
        changes.push_back({std::move(*before), std::move(wanted)});
    }
    if (!changed) return;
    push(new ChangeComponentCommand(*this, std::move(changes), text, mergeId, gesture));
}

void PageDocument::reorder(const std::vector<ControlRef>& order, const QString& text) {
    const std::vector<ControlRef>& before = m_model.pageOrder();
    if (order == before) return;
    std::vector<ControlRef> sorted = order, present = before;
    std::sort(sorted.begin(), sorted.end());
    std::sort(present.begin(), present.end());
    if (sorted != present) return;
    push(new ReorderCommand(*this, before, order, text));
}

void PageDocument::setPageOrder(const std::vector<ControlRef>& order) {
    m_model.setPageOrder(order);
    emit pageOrderChanged();
}

void PageDocument::changeSettings(const PageSettings& after, const QString& text, int mergeId) {
    if (m_model.settings == after) return;
    push(new SettingsCommand(*this, m_model.settings, after, text, mergeId));
}

void PageDocument::endGesture() {
    if (!m_inGesture) return;
    m_inGesture = false;
    followPhoneLayout();
    emit gestureEnded();
}

// ---- The phone view ---------------------------------------------------------

void PageDocument::setPhoneView(bool on) {
    if (on == m_phoneView) return;
    m_phoneView = on;
    emit phoneViewChanged(on);
}

Box PageDocument::placeOf(const Component& c) const {
    if (m_phoneView) return {c.phone.left, c.phone.top, c.phone.width, c.phone.height};
    return {c.left, c.top, c.width, c.height};
}

void PageDocument::setPlace(Component& c, const Box& box) const {
    if (m_phoneView) {
        // A gesture that comes back where it began leaves the component as
        // it was, not refined.
        if (placeOf(c) == box) return;
        qingwu::setPhonePlace(c, box.left, box.top, box.width, box.height);
        return;
    }
    c.left = box.left;
    c.top = box.top;
    c.width = box.width;
    c.height = box.height;
}

Component PageDocument::shownComponent(const Component& c) const {
    Component shown = c;
    if (m_phoneView) {
        shown.left = c.phone.left;
        shown.top = c.phone.top;
        shown.width = c.phone.width;
        shown.height = c.phone.height;
    }
    return shown;
}

void PageDocument::makePhoneLayoutWhenNone() {
    if (hasPhoneLayout(m_model) || m_model.componentCount() == 0) return;
    PageModel made = m_model;
    qingwu::makePhoneLayout(made);
    QList<ComponentSnapshot> afters;
    for (ControlRef ref : m_model.pageOrder()) {
        if (std::optional<ComponentSnapshot> after = made.snapshot(ref)) afters.append(std::move(*after));
    }
    changeComponents(afters, QStringLiteral("生成手机布局"));
}

void PageDocument::setHiddenOnPhone(const QList<ControlRef>& refs, bool hidden) {
    // The column closes up around a component hidden there, or opens for it.
    m_phonePending = true;
    QList<ComponentSnapshot> afters;
    for (ControlRef ref : refs) {
        std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
        if (!after) continue;
        qingwu::setHiddenOnPhone(after->component, hidden);
        afters.append(std::move(*after));
    }
    changeComponents(afters, hidden ? QStringLiteral("隐藏于手机") : QStringLiteral("显示于手机"));
}

void PageDocument::setPhonePlaceOf(ControlRef ref, const PhonePlace& place) {
    std::optional<ComponentSnapshot> snapshot = m_model.snapshot(ref);
    if (!snapshot || snapshot->component.phone == place) return;
    snapshot->component.phone = place;
    m_model.restore(*snapshot);
    emit componentChanged(ref);
}

void PageDocument::followPhoneLayout() {
    if (!m_phonePending) return;
    m_phonePending = false;
    if (!hasPhoneLayout(m_model)) return;
    PageModel followed = m_model;
    updatePhoneLayout(followed);
    std::vector<PhonePlacesCommand::Change> changes;
    for (ControlRef ref : m_model.pageOrder()) {
        const Component* now = m_model.component(ref);
        const Component* then = followed.component(ref);
        if (now && then && now->phone != then->phone) changes.push_back({ref, now->phone, then->phone});
    }
    if (changes.empty()) return;
    QUndoCommand* last = lastChange();
    if (!last) {
        // The change is no step to join (it brought the page back to where
        // it was saved): the following is a step of its own.
        auto* step = new QUndoCommand(QStringLiteral("手机布局跟随"));
        new PhonePlacesCommand(*this, std::move(changes), step);
        m_undo.push(step);
        return;
    }
    // Made now, as the change was; undone and redone with it from then on.
    for (const PhonePlacesCommand::Change& change : changes) setPhonePlaceOf(change.ref, change.after);
    const int children = last->childCount();
    auto* earlier = children > 0 ? dynamic_cast<const PhonePlacesCommand*>(last->child(children - 1)) : nullptr;
    if (earlier) const_cast<PhonePlacesCommand*>(earlier)->append(changes);
    else new PhonePlacesCommand(*this, std::move(changes), last);
}

}  // namespace qingwu::app
