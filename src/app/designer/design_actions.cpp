// The design window's actions (design_actions.h): the commands of the popup
// menu "组件操作" and the clipboard keys act on every selected component; none
// asks anything; a paste selects what it pasted, a deletion leaves nothing
// selected. Arranging works out the new boxes with the arrangement arithmetic
// and pushes them as one undo step; locked components never move.

#include "designer/design_actions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <array>
#include <functional>

#include "designer/component_widgets.h"
#include "designer/design_window.h"
#include "designer/snap_helper.h"
#include "document/page_document.h"
#include "page/phone_layout.h"

namespace qingwu::app {

// connectMenus runs inside the constructor, so the window must already have made its operation,
// hide-on-phone and arrange actions before a DesignActions is built on it.
DesignActions::DesignActions(PageDocument& document, const SnapHelper& snap, DesignWindow* window, QObject* parent)
    : QObject(parent), m_document(document), m_model(document.model()), m_snap(snap) {
    connectMenus(window);
}

// The box of a component, as the arrangement arithmetic takes it.
static Box boxIn(const PageDocument& document, ControlRef ref) {
    // A ref that names no component, such as an empty current, gives a default Box rather than
    // failing.
    const Component* c = document.model().component(ref);
    return c ? document.placeOf(*c) : Box{};
}


// The box a component holds in the phone view, read from its own phone fields and used only when
// pasting.
static Box phoneBoxOf(const Component& c) { return {c.phone.left, c.phone.top, c.phone.width, c.phone.height}; }

// The page's current component, when there is one.
std::optional<ControlRef> DesignActions::findSelected() const {
    // Only the current component counts here, not the rest of the selection; nullopt when the
    // current ref names nothing in the model.
    const Component* component = m_model.component(m_document.current());
    if (!component) return std::nullopt;
    return component->handle;
}

// Copies every selected component whole, in the page order, so a paste
// gives the same stack.
void DesignActions::onCopyComponent() {
    // Walking the page order rather than the selection order keeps the copies stacked as the
    // originals were, whatever order they were clicked in.
    std::vector<ComponentSnapshot> copied;
    for (ControlRef ref : m_model.pageOrder()) {
        if (!m_document.isSelected(ref)) continue;
        if (std::optional<ComponentSnapshot> snapshot = m_model.snapshot(ref)) copied.push_back(std::move(*snapshot));
    }
    // An empty result leaves the earlier copies in place, so a copy or cut with nothing selected
    // does not clear what a paste would give.
    if (!copied.empty()) m_copied = std::move(copied);
}

// The copies land beside the originals (10 px right and down, inside the
// page), keep their places to each other and every property, and are
// selected; the whole paste is one undo step.
void DesignActions::onPasteComponent() {
    // With nothing copied the paste returns before any undo step is opened.
    if (m_copied.empty()) return;
    std::vector<Box> boxes;
    for (const ComponentSnapshot& s : m_copied)
        boxes.push_back({s.component.left, s.component.top, s.component.width, s.component.height});
    const std::vector<Box> places = pastedBoxes(boxes, m_snap.page());
    // On the phone the copies land beside the originals there too (their own
    // phone places); elsewhere they go to the end of the phone column.
    const bool onPhone = m_document.phoneView();
    std::vector<Box> phoneBoxes;
    for (const ComponentSnapshot& s : m_copied) phoneBoxes.push_back(phoneBoxOf(s.component));
    // Outside the phone view the copies keep their own phone boxes unchanged.
    const std::vector<Box> phonePlaces = onPhone ? pastedBoxes(phoneBoxes, m_snap.page()) : phoneBoxes;
    QList<ControlRef> pasted;
    {
        // The step lives until the closing brace, so every addition inside falls into one undo
        // step; the clipboard update and the new selection come after it.
        const PageDocument::Step step(m_document, QStringLiteral("粘贴组件"));
        for (size_t i = 0; i < m_copied.size(); ++i) {
            const ComponentSnapshot& copy = m_copied[i];
            const Box& box = places[i];
            // The plan gives a fresh component of the copy's kind at the pasted box;
            // pastedComponent then carries the copy's properties onto that planned snapshot at the
            // new left and top.
            PlannedComponent plan = m_model.plannedPlacement(copy.component.kind, box.left, box.top, box.width,
                                                             box.height, m_document.newEditBoxMode());
            ComponentSnapshot made = pastedComponent(copy, plan.snapshot, box.left, box.top);
            // Only copies that already had a phone place get a new one, and only while the phone
            // view is shown.
            if (onPhone && copy.component.phone.placed) {
                const Box& phone = phonePlaces[i];
                setPhonePlace(made.component, phone.left, phone.top, phone.width, phone.height);
            }
            // The handle is read before made is moved into addComponent.
            const ControlRef ref = made.component.handle;
            m_document.addComponent(std::move(made), m_model.counter(copy.component.kind), plan.counter,
                                    QStringLiteral("粘贴组件"));
            // Only components the model really holds after the addition are selected, so one that
            // was not added is left out.
            if (m_model.component(ref)) pasted.append(ref);
        }
    }
    // A second paste lands beside the first.
    for (size_t i = 0; i < m_copied.size(); ++i) {
        m_copied[i].component.left = places[i].left;
        m_copied[i].component.top = places[i].top;
        m_copied[i].component.phone.left = phonePlaces[i].left;
        m_copied[i].component.phone.top = phonePlaces[i].top;
    }
    // The last pasted component becomes the current one; with none pasted there is no current.
    m_document.setSelection(pasted, pasted.isEmpty() ? kNoControl : pasted.last());
}

// The argument is the checked state that the hide-on-phone action's triggered signal passes; it
// applies to the whole selection.
void DesignActions::setHiddenOnPhone(bool hidden) { m_document.setHiddenOnPhone(m_document.selection(), hidden); }

void DesignActions::onDeleteComponent() {
    // Taking a copy of the selection first; an empty selection returns without an undo step.
    const QList<ControlRef> selected = m_document.selection();
    if (selected.isEmpty()) return;
    m_document.removeComponents(selected, QStringLiteral("删除组件"));
}

void DesignActions::onCutComponents() {
    // The copy must come first, because the deletion removes the components and leaves nothing
    // selected to copy.
    onCopyComponent();
    onDeleteComponent();
}

void DesignActions::onSelectAll() { m_document.selectAll(); }

void DesignActions::onClearSelection() { m_document.clearSelection(); }

// Each selected component gets one after-snapshot with only its lock flag changed, and all of them
// go to the document together under one undo text; refs with no snapshot are skipped.
void DesignActions::setLocked(bool locked) {
    QList<ComponentSnapshot> afters;
    for (ControlRef ref : m_document.selection()) {
        std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
        if (!after) continue;
        after->component.locked = locked;
        afters.append(std::move(*after));
    }
    m_document.changeComponents(afters, locked ? QStringLiteral("锁定组件") : QStringLiteral("解锁组件"));
}

void DesignActions::onLockComponent() { setLocked(true); }

void DesignActions::onUnlockComponent() { setLocked(false); }

void DesignActions::onPasteOuterText() {
    // Acts on the current component only, and only on a text box or an edit box; the clipboard
    // text goes through contentForModel so its line ends become CR LF, and a missing clipboard
    // sets the content to empty text.
    std::optional<ComponentSnapshot> after = m_model.snapshot(m_document.current());
    if (!after) return;
    Component& c = after->component;
    if (c.kind != ComponentKind::TextBox && c.kind != ComponentKind::EditBox) return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    c.content = contentForModel(clipboard ? clipboard->text() : QString());
    m_document.changeComponent(*after, QStringLiteral("粘贴外部文字"));
}



// Keeps the selection order and drops refs that are locked or no longer in the model.
std::vector<ControlRef> DesignActions::selectedUnlocked() const {
    std::vector<ControlRef> refs;
    for (ControlRef ref : m_document.selection()) {
        const Component* c = m_model.component(ref);
        if (c && !c->locked) refs.push_back(ref);
    }
    return refs;
}

// Each box is written onto a fresh snapshot through setPlace, and the whole list goes out as one
// change; mergeId and gesture pass through so, for example, nudges in a row can join one undo
// step.
void DesignActions::pushBoxes(const std::vector<std::pair<ControlRef, Box>>& boxes, const QString& text, int mergeId,
                              int gesture) {
    QList<ComponentSnapshot> afters;
    for (const auto& [ref, box] : boxes) {
        std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
        if (!after) continue;
        m_document.setPlace(after->component, box);
        afters.append(std::move(*after));
    }
    m_document.changeComponents(afters, text, mergeId, gesture);
}

namespace {

// Three parallel vectors: index i in each describes the same component.
struct SelectionBoxes {
    std::vector<ControlRef> refs;
    std::vector<Box> boxes;
    std::vector<bool> locked;
};

}  // namespace

// The selected components' boxes and locks, in selection order.
static SelectionBoxes selectionBoxes(const PageDocument& document) {
    SelectionBoxes s;
    for (ControlRef ref : document.selection()) {
        // A ref with no component is skipped in all three vectors together, keeping them the same
        // length.
        const Component* c = document.model().component(ref);
        if (!c) continue;
        s.refs.push_back(ref);
        s.boxes.push_back(document.placeOf(*c));
        s.locked.push_back(c->locked);
    }
    return s;
}

// Zips refs with the computed boxes, stopping at the shorter list.
static std::vector<std::pair<ControlRef, Box>> paired(const SelectionBoxes& s, const std::vector<Box>& boxes) {
    std::vector<std::pair<ControlRef, Box>> out;
    for (size_t i = 0; i < s.refs.size() && i < boxes.size(); ++i) out.emplace_back(s.refs[i], boxes[i]);
    return out;
}

void DesignActions::alignSelection(Alignment alignment) {
    const SelectionBoxes s = selectionBoxes(m_document);
    if (s.refs.empty()) return;
    // Several align to the current component; one alone to the page.
    const Box reference = s.refs.size() == 1 ? m_snap.page() : boxIn(m_document, m_document.current());
    pushBoxes(paired(s, alignedBoxes(s.boxes, s.locked, alignment, reference)), QStringLiteral("对齐组件"));
}

void DesignActions::distributeSelection(Direction direction) {
    const SelectionBoxes s = selectionBoxes(m_document);
    // There is no count check here; distributedBoxes gets the selection as it is, locks included.
    pushBoxes(paired(s, distributedBoxes(s.boxes, s.locked, direction)), QStringLiteral("均匀分布"));
}

void DesignActions::sizeSelectionAlike(SizeMatch match) {
    const SelectionBoxes s = selectionBoxes(m_document);
    // With fewer than two components there is nothing to match against.
    if (s.refs.size() < 2) return;
    pushBoxes(paired(s, sameSizeBoxes(s.boxes, s.locked, match, boxIn(m_document, m_document.current()))),
              QStringLiteral("相同大小"));
}

// The new page order comes from restacked and goes to the document as one reorder step; locked
// components are restacked too, as no lock check is made here.
void DesignActions::restackSelection(Stacking stacking) {
    const QList<ControlRef>& selected = m_document.selection();
    if (selected.isEmpty()) return;
    const std::vector<ControlRef> moved(selected.begin(), selected.end());
    m_document.reorder(restacked(m_model.pageOrder(), moved, stacking), QStringLiteral("改变层次"));
}

void DesignActions::nudgeSelection(int dx, int dy) {
    const SelectionBoxes s = selectionBoxes(m_document);
    if (s.refs.empty()) return;
    // Nudges of one selection in a row undo as one step.
    pushBoxes(paired(s, movedBoxes(s.boxes, s.locked, dx, dy)), QStringLiteral("移动组件"), PageDocument::kNudge);
}

void DesignActions::connectMenus(DesignWindow* window) {
    using Command = void (DesignActions::*)();
    // The order here must match the window's operation numbering: index i connects operation(i) to
    // commands[i].
    const std::array<Command, DesignWindow::kOperationCount> commands{
        &DesignActions::onCopyComponent,   &DesignActions::onPasteComponent,  &DesignActions::onDeleteComponent,
        &DesignActions::onLockComponent,   &DesignActions::onUnlockComponent, &DesignActions::onPasteOuterText,
    };
    for (int i = 0; i < DesignWindow::kOperationCount; ++i) {
        connect(window->operation(i), &QAction::triggered, this, commands[static_cast<size_t>(i)]);
    }
    connect(window->hideOnPhoneAction(), &QAction::triggered, this, &DesignActions::setHiddenOnPhone);
    using A = DesignWindow::Arrange;
    // Each arrange action is connected with this as the context object, so the lambdas, which
    // capture this, are disconnected when DesignActions is destroyed.
    const std::array<std::pair<A, std::function<void()>>, DesignWindow::kArrangeCount> handlers{{
        {A::AlignLeft, [this] { alignSelection(Alignment::Left); }},
        {A::AlignCentre, [this] { alignSelection(Alignment::Centre); }},
        {A::AlignRight, [this] { alignSelection(Alignment::Right); }},
        {A::AlignTop, [this] { alignSelection(Alignment::Top); }},
        {A::AlignMiddle, [this] { alignSelection(Alignment::Middle); }},
        {A::AlignBottom, [this] { alignSelection(Alignment::Bottom); }},
        {A::DistributeAcross, [this] { distributeSelection(Direction::Horizontal); }},
        {A::DistributeDown, [this] { distributeSelection(Direction::Vertical); }},
        {A::SameWidth, [this] { sizeSelectionAlike(SizeMatch::Width); }},
        {A::SameHeight, [this] { sizeSelectionAlike(SizeMatch::Height); }},
        {A::SameSize, [this] { sizeSelectionAlike(SizeMatch::Both); }},
        {A::ToFront, [this] { restackSelection(Stacking::ToFront); }},
        {A::ToBack, [this] { restackSelection(Stacking::ToBack); }},
        {A::Forward, [this] { restackSelection(Stacking::Forward); }},
        {A::Backward, [this] { restackSelection(Stacking::Backward); }},
    }};
    for (const auto& [which, handler] : handlers) connect(window->arrangeAction(which), &QAction::triggered, this, handler);
}

}  // namespace qingwu::app
