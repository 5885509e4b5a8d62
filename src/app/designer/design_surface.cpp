#include "designer/design_surface.h"

#include <algorithm>
#include <QCheckBox>
#include <QEvent>
#include <QMenu>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>

#include "designer/component_box.h"
#include "designer/component_events.h"
#include "designer/component_widgets.h"
#include "designer/design_actions.h"
#include "designer/design_window.h"
#include "designer/focus_frame.h"
#include "designer/grid_views.h"
#include "designer/place_tool.h"
#include "designer/select_tool.h"
#include "designer/selection_handles.h"
#include "designer/selection_overlay.h"
#include "document/page_document.h"
#include "page/phone_layout.h"
#include "designer/start_page.h"

namespace qingwu::app {

std::optional<ComponentKind> kindOfName(const QString& key) {
    const std::string text = key.toStdString();
    for (ComponentKind kind : allKinds()) {
        if (text.starts_with(kindInfo(kind).word)) return kind;
    }
    return std::nullopt;
}

DesignSurface::DesignSurface(DesignWindow* window, ComponentBox* box, PageDocument& document, GridViews& grid,
                             QObject* parent)
    : QObject(parent),
      m_window(window),
      m_box(box),
      m_document(document),
      m_model(document.model()),
      m_grid(grid),
      m_snap(document, *window),
      m_actions(std::make_unique<DesignActions>(document, m_snap, window)),
      m_selectTool(std::make_unique<SelectTool>(*this)),
      m_placeTool(std::make_unique<PlaceTool>(*this)),
      m_tool(m_selectTool.get()) {
    m_handles = std::make_unique<SelectionHandles>(surfaceWidget());
    for (int number = 1; number <= SelectionHandles::kCount; ++number) {
        m_handles->handle(number)->installEventFilter(this);
        m_handles->handle(number)->setMouseTracking(true);
    }
    m_focusFrame = new FocusFrame(surfaceWidget());
    m_overlay = new SelectionOverlay(surfaceWidget());
    surfaceWidget()->setFocusPolicy(Qt::ClickFocus);
    for (ComponentKind kind : allKinds()) m_events[static_cast<size_t>(kindIndex(kind))] = std::make_unique<ComponentEvents>(kind, *this);
    surfaceWidget()->installEventFilter(this);

    connect(m_box, &ComponentBox::labelPressed, this, &DesignSurface::onBoxLabelPressed);
    connect(&m_document, &PageDocument::componentAdded, this, &DesignSurface::onComponentAdded);
    connect(&m_document, &PageDocument::componentRemoved, this, &DesignSurface::onComponentRemoved);
    connect(&m_document, &PageDocument::componentChanged, this, &DesignSurface::onComponentChanged);
    connect(&m_document, &PageDocument::settingsChanged, this, &DesignSurface::onSettingsChanged);
    connect(&m_document, &PageDocument::selectionChanged, this, &DesignSurface::onSelectionChanged);
    connect(&m_document, &PageDocument::pageOrderChanged, this, &DesignSurface::restackWidgets);
    connect(&m_document, &PageDocument::phoneViewChanged, this, &DesignSurface::onPhoneViewChanged);
}

// A light frame around each selected component but the current one.
void DesignSurface::showSelectionFrames() {
    std::vector<QRect> frames;
    for (ControlRef ref : m_document.selection()) {
        if (ref == m_document.current()) continue;
        const Box b = boxOf(ref);
        frames.emplace_back(b.left, b.top, b.width, b.height);
    }
    m_overlay->showFrames(std::move(frames));
}

// A step that changes hundreds of selected components draws their frames
// once, after it.
void DesignSurface::scheduleSelectionFrames() {
    if (m_framesPending) return;
    m_framesPending = true;
    QTimer::singleShot(0, this, [this] {
        m_framesPending = false;
        showSelectionFrames();
    });
}

const std::vector<Guide>& DesignSurface::guides() const { return m_overlay->guides(); }

void DesignSurface::showGuides(std::vector<Guide> guides) { m_overlay->showGuides(std::move(guides)); }

// The handles and the property grid follow the one selection.
void DesignSurface::onSelectionChanged() {
    // Typing ends when its component is no longer the one selected.
    if (m_editing != kNoControl && m_document.current() != m_editing) endEditing();
    scheduleSelectionFrames();
    const ControlRef ref = m_document.current();
    if (!m_model.component(ref)) {
        hideHandles();
        m_grid.showWindowView();
        return;
    }
    layoutHandles(ref);
    m_grid.showComponentView(ref);
}

void DesignSurface::onComponentAdded(ControlRef ref) {
    const Component* component = m_model.component(ref);
    if (component && !widgetOf(ref)) addWidget(*component);
    if (m_document.phoneView()) showVeils();
}

void DesignSurface::onComponentRemoved(ControlRef ref) {
    removeWidget(ref);
    // Told while the component still exists: its veil goes once it is gone.
    if (m_document.phoneView()) QTimer::singleShot(0, this, [this] { showVeils(); });
}

void DesignSurface::onComponentChanged(ControlRef ref) {
    const Component* component = m_model.component(ref);
    if (!component) return;
    showComponent(ref);
    if (QWidget* widget = widgetOf(ref)) showLock(widget, component->locked);
    if (m_document.isSelected(ref)) scheduleSelectionFrames();
    if (m_document.phoneView()) {
        showVeils();
        // A component taken below the phone page's end makes it longer.
        if (component->phone.top + component->phone.height + kPhoneMargin > surfaceWidget()->height()) showPlacement();
    }
    // The selected component shows its new values in the grid too; while
    // the mouse drags or resizes it only its place and size change, and the
    // grid keeps showing them, so a later edit of another row does not put
    // the component back.
    if (ref == m_document.current()) {
        if (m_handles->isShown()) layoutHandles(ref);
        const SelectTool::State gesture = m_selectTool->state();
        if (gesture == SelectTool::State::Moving || gesture == SelectTool::State::Resizing) m_grid.showGeometry(*component);
        else m_grid.showComponentView(ref);
    }
}

// On the phone the page is a phone's width and as tall as the page or its
// phone column, whichever is taller; the page's own size stays the desktop's.
void DesignSurface::showPlacement() {
    const PageSettings& s = m_model.settings;
    if (s.width <= 0 || s.height <= 0) return;
    QRect placement(s.left, s.top, s.width, s.height);
    if (!m_document.phoneView()) {
        m_window->fixSurfaceSize(QSize());
        m_window->setPlacement(placement);
        return;
    }
    const QSize chrome = placement.size() - m_window->surfaceSizeFor(placement.size());
    int bottom = 0;
    for (ControlRef ref : m_model.pageOrder()) {
        if (const Component* c = m_model.component(ref)) bottom = std::max(bottom, c->phone.top + c->phone.height);
    }
    const QSize surface(kPhoneWidth, std::max(s.height - chrome.height(), bottom + kPhoneMargin));
    m_window->fixSurfaceSize(surface);
    // As tall as a phone's screen where the page is longer, with room for
    // the scroll bar beside it (the window keeps inside the project area,
    // so it may be shorter than it wants).
    const int shownHeight = std::min(surface.height(), std::max(s.height - chrome.height(), kPhoneScreenHeight));
    const int scrollBar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    placement.setSize(QSize(kPhoneWidth + scrollBar, shownHeight) + chrome);
    m_window->setPlacement(placement);
}

// Every widget moves to the place the view shows; hidden-on-phone ones are
// veiled on the phone.
void DesignSurface::onPhoneViewChanged() {
    if (m_editing != kNoControl) endEditing();
    m_selectTool->abandon();
    showPlacement();
    for (ControlRef ref : m_model.pageOrder()) showComponent(ref);
    showVeils();
    const ControlRef current = m_document.current();
    if (m_model.component(current)) {
        layoutHandles(current);
        m_grid.showComponentView(current);
    }
    showSelectionFrames();
}

void DesignSurface::showVeils() {
    std::vector<QRect> veils;
    if (m_document.phoneView()) {
        for (ControlRef ref : m_model.pageOrder()) {
            const Component* c = m_model.component(ref);
            if (c && c->phone.hidden) veils.emplace_back(c->phone.left, c->phone.top, c->phone.width, c->phone.height);
        }
    }
    m_overlay->showVeils(std::move(veils));
}

void DesignSurface::onSettingsChanged() {
    const PageSettings& s = m_model.settings;
    showPlacement();
    m_window->setTitle(QString::fromStdString(s.title));
    // The colour the page states is the one a browser shows; a page that
    // states none is white there.
    const QString attribute = QString::fromStdString(s.backgroundColourAttribute);
    const QColor colour(attribute.mid(attribute.indexOf(u'=') + 1).trimmed());
    m_window->showBackground(colour.isValid() ? colour : QColor(Qt::white),
                             QString::fromStdString(s.backgroundPicturePath));
    m_grid.showWindowView();
}

DesignSurface::~DesignSurface() = default;

QWidget* DesignSurface::surfaceWidget() const { return m_window->surface(); }

bool DesignSurface::isDesignWindowShown() const { return m_window->isVisible(); }

void DesignSurface::onDesignWindowCreated() {
    // The window's caption is the page's title.
    if (m_model.settings.title.empty()) m_model.settings.title = m_window->title().toStdString();
    else m_window->setTitle(QString::fromStdString(m_model.settings.title));
    hideHandles();
    m_grid.showWindowView();
}

QPoint DesignSurface::pointerInWindow(const QPointF& globalPosition) const {
    const QPoint windowCorner = m_window->mapToGlobal(QPoint(0, 0));
    const QPoint offset = m_window->clientOffset();
    const QPoint global = globalPosition.toPoint();
    return {global.x() - windowCorner.x() - offset.x(), global.y() - windowCorner.y() - offset.y()};
}

QWidget* DesignSurface::widgetOf(ControlRef ref) const {
    auto it = m_widgets.find(ref);
    return it == m_widgets.end() ? nullptr : it->second.data();
}

QWidget* DesignSurface::addWidget(const Component& component) {
    QWidget* widget = createComponentWidget(component, surfaceWidget());
    m_widgets[component.handle] = widget;
    connectContentEdits(widget, component);
    m_events[static_cast<size_t>(kindIndex(component.kind))]->watch(widget);
    showComponent(component.handle);
    showLock(widget, component.locked);
    stackInPageOrder(component.handle, widget);
    // New components lie under the frames, the handles and the placement frame.
    m_overlay->keepOnTop();
    if (m_handles->isShown()) {
        for (int number = 1; number <= SelectionHandles::kCount; ++number) m_handles->handle(number)->raise();
    }
    return widget;
}

// A new widget is made on top of the others; one that comes back (an undone
// deletion) goes under the component that lies above it in the page order,
// so the window stacks the components as the page does.
void DesignSurface::stackInPageOrder(ControlRef ref, QWidget* widget) {
    const std::vector<ControlRef>& order = m_model.pageOrder();
    auto at = std::find(order.begin(), order.end(), ref);
    if (at == order.end()) return;
    for (++at; at != order.end(); ++at) {
        if (QWidget* above = widgetOf(*at)) {
            widget->stackUnder(above);
            return;
        }
    }
}

void DesignSurface::removeWidget(ControlRef ref) {
    auto it = m_widgets.find(ref);
    if (it == m_widgets.end()) return;
    if (m_editing == ref) endEditing();
    delete it->second.data();
    m_widgets.erase(it);
}

void DesignSurface::showComponent(ControlRef ref) {
    const Component* component = m_model.component(ref);
    QWidget* widget = widgetOf(ref);
    if (!component || !widget) return;
    ++m_showing;
    const auto shown = qScopeGuard([this] { --m_showing; });
    // Drawn at the size the view gives it (a table's cells fill its phone
    // box on the phone).
    const Component asShown = m_document.shownComponent(*component);
    app::showGeometry(widget, asShown);
    showContents(widget, asShown, m_model.findRecord(component->kind, ref));
}

// Typing into an edit box, a text box or a table cell, and a tick, reach
// the model at once, each as a command.
void DesignSurface::connectContentEdits(QWidget* widget, const Component& component) {
    const ControlRef ref = component.handle;
    // Each change is one undo step; typing into one component merges into
    // one. A widget being shown its component (an undo, a redo, the push of
    // this very edit) reports no change of its own: it then holds what the
    // model holds.
    auto change = [this, ref](const QString& text, int mergeId, auto apply) {
        if (m_showing) return;
        std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
        if (!after) return;
        apply(after->component);
        m_document.changeComponent(*after, text, mergeId);
    };
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(edit, &QPlainTextEdit::textChanged, this, [change, edit] {
            change(QStringLiteral("输入文字"), PageDocument::kTyping,
                   [edit](Component& c) { c.content = contentForModel(edit->toPlainText()); });
        });
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        connect(table, &QTableWidget::cellChanged, this, [change, table](int row, int column) {
            const QTableWidgetItem* item = table->item(row, column);
            change(QStringLiteral("输入文字"), PageDocument::kTyping, [&](Component& c) {
                c.setCell(row, column, item ? item->text().toStdString() : std::string());
            });
        });
    } else if (auto* check = qobject_cast<QAbstractButton*>(widget); check && check->isCheckable()) {
        connect(check, &QAbstractButton::toggled, this, [change](bool on) {
            change(QStringLiteral("勾选"), -1, [on](Component& c) { c.checked = on; });
        });
    }
}

void DesignSurface::showModel() {
    std::unordered_map<ControlRef, bool> present;
    for (ComponentKind kind : allKinds()) {
        for (const Component& component : m_model.components(kind)) {
            present[component.handle] = true;
            if (!widgetOf(component.handle)) addWidget(component);
            else showComponent(component.handle);
        }
    }
    std::vector<ControlRef> gone;
    for (const auto& [ref, widget] : m_widgets) {
        if (!present.contains(ref)) gone.push_back(ref);
    }
    for (ControlRef ref : gone) removeWidget(ref);
}

void DesignSurface::clearComponents() {
    // Nothing of the old page can be undone into the empty one.
    m_document.clearHistory();
    m_document.clearSelection();
    hideHandles();
    endEditing();
    m_model.clearComponents();
    for (auto& [ref, widget] : m_widgets) delete widget.data();
    m_widgets.clear();
}

void DesignSurface::selectComponent(ComponentKind kind, ControlRef ref, Qt::MouseButton button, int gesture) {
    std::optional<ComponentSnapshot> after = m_model.snapshot(ref);
    if (!after) return;
    if (m_document.isSelected(ref)) m_document.setSelection(m_document.selection(), ref);
    else m_document.select(ref);
    layoutHandles(ref);
    // A left press makes a single-line edit box multi-line again; pressed to
    // be dragged, that is part of the drag's undo step.
    if (kind == ComponentKind::EditBox && button == Qt::LeftButton && !after->component.multiLine) {
        after->component.multiLine = true;
        m_document.changeComponent(*after, QStringLiteral("多行输入"), PageDocument::kNoMerge, gesture);
    }
    m_grid.showComponentView(ref);
}

void DesignSurface::layoutHandles(ControlRef ref) {
    const Component* c = m_model.component(ref);
    if (!c) return;
    const Box place = m_document.placeOf(*c);
    m_handles->layoutAround(QRect(place.left, place.top, place.width, place.height));
}

void DesignSurface::hideHandles() { m_handles->hide(); }

void DesignSurface::focusComponent(ControlRef ref) {
    QWidget* widget = widgetOf(ref);
    if (widget && widget->focusPolicy() != Qt::NoFocus) widget->setFocus(Qt::MouseFocusReason);
    else surfaceWidget()->setFocus(Qt::MouseFocusReason);
}

void DesignSurface::showOperationsMenu(QPoint globalPosition) {
    const Component* current = m_model.component(m_document.current());
    QAction* hide = m_window->hideOnPhoneAction();
    hide->setEnabled(current != nullptr);
    hide->setChecked(current && current->phone.hidden);
    m_window->operationsMenu()->popup(globalPosition);
}

// ---- Routing the mouse and the keys to the tools ---------------------------

void DesignSurface::onBoxLabelPressed(ComponentKind kind) {
    if (!isDesignWindowShown()) return;
    m_box->choose(kind);
    surfaceWidget()->setCursor(Qt::CrossCursor);
    m_tool = m_placeTool.get();
}

void DesignSurface::dropPick() {
    m_placeTool->cancel();
    m_box->clearChoice();
    surfaceWidget()->unsetCursor();
    m_tool = m_selectTool.get();
}

// A right press is no gesture: it selects what it lies on and opens the
// component menu; on the page it hides the handles.
void DesignSurface::rightPressed(const ToolEvent& event, QPoint globalPosition) {
    if (event.target == ToolEvent::Target::Component) {
        const Component* component = m_model.component(event.component);
        if (!component) return;
        selectComponent(component->kind, event.component, Qt::RightButton);
        if (component->kind == ComponentKind::Button) m_tool->abandon();
    } else {
        m_tool->abandon();
        hideHandles();
    }
    showOperationsMenu(globalPosition);
}

void DesignSurface::toTool(QEvent::Type type, const ToolEvent& event) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: m_tool->mousePressed(event); break;
        case QEvent::MouseMove: m_tool->mouseMoved(event); break;
        case QEvent::MouseButtonRelease: m_tool->mouseReleased(event); break;
        default: break;
    }
}

bool DesignSurface::onComponentMouse(QWidget* receiver, QMouseEvent* e) {
    QWidget* widget = componentWidgetOf(receiver);
    if (!widget) return false;
    const QEvent::Type type = e->type();
    if (type == QEvent::MouseMove && !(e->buttons() & Qt::LeftButton)) return false;  // hover stays the widget's own
    ToolEvent event;
    event.target = ToolEvent::Target::Component;
    event.position = pointerInWindow(e->globalPosition());
    event.button = e->button();
    event.modifiers = e->modifiers();
    event.component = handleOfWidget(widget);
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press && e->button() == Qt::RightButton) rightPressed(event, e->globalPosition().toPoint());
    else if (type == QEvent::MouseButtonRelease && e->button() == Qt::RightButton) {
        const Component* component = m_model.component(event.component);
        if (component && component->kind == ComponentKind::PictureBox) m_tool->abandon();
    } else {
        toTool(type, event);
    }
    return true;
}

bool DesignSurface::handleEvent(int number, QMouseEvent* e) {
    ToolEvent event;
    event.target = ToolEvent::Target::Handle;
    event.position = pointerInWindow(e->globalPosition());
    event.button = e->button();
    event.modifiers = e->modifiers();
    event.handle = number;
    event.inHandle = e->position().toPoint();
    QFrame* handle = m_handles->handle(number);
    if (e->type() == QEvent::MouseMove) handle->setCursor(SelectionHandles::movingCursor(number));
    if (e->type() != QEvent::MouseButtonPress || e->button() == Qt::LeftButton) toTool(e->type(), event);
    if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton)
        handle->setCursor(SelectionHandles::releasedCursor(number));
    return true;
}

bool DesignSurface::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease;
    if (type == QEvent::KeyPress && watched == surfaceWidget()) return onSurfaceKey(static_cast<QKeyEvent*>(event));
    if (!mouse) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    if (const int number = m_handles->numberOf(watched)) return handleEvent(number, e);
    if (watched != surfaceWidget()) return QObject::eventFilter(watched, event);
    // The start canvas covers the surface until a page is begun.
    if (!m_window->startPage()->isHidden()) return false;
    ToolEvent toolEvent;
    toolEvent.position = e->position().toPoint();
    toolEvent.button = e->button();
    toolEvent.modifiers = e->modifiers();
    if (type == QEvent::MouseButtonPress && e->button() == Qt::RightButton) rightPressed(toolEvent, e->globalPosition().toPoint());
    else toTool(type, toolEvent);
    return true;
}

bool DesignSurface::onComponentKey(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers) {
    if (!m_model.component(handleOfWidget(receiver))) return false;
    // Taken even when everything selected is locked, so the key does not
    // move the focus instead.
    return m_tool->keyPressed(key, modifiers);
}

bool DesignSurface::onSurfaceKey(QKeyEvent* event) {
    if (m_tool->keyPressed(event->key(), event->modifiers())) return true;
    switch (event->key()) {
        case Qt::Key_Delete: m_actions->onDeleteComponent(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2: beginEditing(m_document.current()); return true;
        default: break;
    }
    // The keys every editor has, on the selected components.
    using Command = void (DesignActions::*)();
    static constexpr std::pair<QKeySequence::StandardKey, Command> kKeys[] = {
        {QKeySequence::SelectAll, &DesignActions::onSelectAll},
        {QKeySequence::Copy, &DesignActions::onCopyComponent},
        {QKeySequence::Cut, &DesignActions::onCutComponents},
        {QKeySequence::Paste, &DesignActions::onPasteComponent},
    };
    for (const auto& [key, command] : kKeys) {
        if (!event->matches(key)) continue;
        ((*m_actions).*command)();
        return true;
    }
    return false;
}

Box DesignSurface::boxOf(ControlRef ref) const {
    const Component* c = m_model.component(ref);
    return c ? m_document.placeOf(*c) : Box{};
}

// Back to front as the page order says; the handles and frames stay on top.
void DesignSurface::restackWidgets() {
    for (ControlRef ref : m_model.pageOrder()) {
        if (QWidget* widget = widgetOf(ref)) widget->raise();
    }
    m_overlay->keepOnTop();
    if (m_handles->isShown()) layoutHandles(m_document.current());
    showSelectionFrames();
}

void DesignSurface::setGrid(int size) {
    m_snap.setGrid(size);
    m_window->showGridDots(m_snap.grid());
}

}  // namespace qingwu::app
