#include "properties/property_editing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUndoStack>

#include "platform/text_conversion.h"
#include "document/page_document.h"
#include "platform/dialogs.h"
#include "properties/combo_items_window.h"
#include "properties/overlay_editors.h"
#include "properties/property_views.h"
#include "text/text.h"

namespace qingwu::app {

namespace {

std::optional<ComponentRecord> optionalCopy(const ComponentRecord* record) {
    return record ? std::optional<ComponentRecord>(*record) : std::nullopt;
}

using Overlay = PropertyGrid::Overlay;


// The grid's editor for value cells: opening it is the start of a cell edit,
// committing it the end; a refused value is never written into the cell.
class CellEditDelegate : public QStyledItemDelegate {
public:
    CellEditDelegate(PropertyEditing* editing, QObject* parent) : QStyledItemDelegate(parent), m_editing(editing) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        m_editing->beginCellEdit(index.row());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && !m_editing->acceptCellValue(index.row(), line->text())) return;
        QStyledItemDelegate::setModelData(editor, model, index);
        m_editing->endCellEdit(index.row());
    }

private:
    PropertyEditing* m_editing;
};

// The property an overlay edits when the grid shows that property's view.
const PropertyRule* overlayProperty(Overlay which, std::optional<ViewKind> view) {
    const PropertyRule* rule = overlayInfo(which).property;
    return rule && view && rule->view == *view ? rule : nullptr;
}

// What a component's own view shows, as an edit reads it from the grid: the
// cells by row and the overlays by the row each lies over.
ViewRows rowsOf(const PropertyView& view) {
    ViewRows rows;
    rows.values.resize(PropertyGrid::kRowCount);
    for (const PropertyRow& row : view.rows) rows.values[static_cast<size_t>(row.row)] = toCore(row.value);
    return rows;
}

OverlayValues overlaysOf(const PropertyView& view) {
    OverlayValues o;
    for (const OverlayText& text : view.texts) o.texts[overlayInfo(text.overlay).row] = toCore(text.text);
    for (const OverlayColour& colour : view.colours) o.colours[overlayInfo(colour.overlay).row] = colour.colour;
    return o;
}

}  // namespace

PropertyEditing::PropertyEditing(PropertyGrid* grid, PageDocument& document, Report report, QObject* parent)
    : QObject(parent), m_grid(grid), m_document(document), m_report(std::move(report)) {
    QTableWidget* table = m_grid->grid();
    table->setItemDelegateForColumn(1, new CellEditDelegate(this, table));
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(m_grid, &PropertyGrid::viewShown, this, &PropertyEditing::markEditableRows);
    connect(m_grid, &PropertyGrid::comboTextChosen, this, &PropertyEditing::onComboTextChosen);
    connect(m_grid, &PropertyGrid::colourChosen, this, &PropertyEditing::onColourChosen);
    connect(m_grid, &PropertyGrid::addLabelClicked, this, &PropertyEditing::onAddLabelClicked);
    // The grid learns the selection from the document, which may be gone
    // before the grid is.
    m_grid->setSelectionSource([document = QPointer<PageDocument>(&m_document)] {
        return document ? document->selection() : QList<ControlRef>();
    });
    // A group view shows what its members share, so it is shown anew once a
    // step has changed them all (a push, an undo, a redo), not after each
    // member: a step over many components draws the grid once.
    connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, &PropertyEditing::followGroup);
    markEditableRows();
}

std::optional<ViewKind> PropertyEditing::shownView() const {
    switch (m_grid->view()) {
        case PropertyGrid::View::Window: return std::optional<ViewKind>(std::in_place, kWindowView);
        case PropertyGrid::View::Component: return std::optional<ViewKind>(std::in_place, m_grid->shownKind());
        case PropertyGrid::View::None: break;
    }
    return std::nullopt;
}

// Rows with a name are editable unless the view never applies them; the
// heading and the rows a view leaves empty stay read-only.
void PropertyEditing::markEditableRows() {
    const std::optional<ViewKind> view = shownView();
    const bool group = m_grid->showsGroup();
    const std::vector<ComponentKind> kinds = shownKinds();
    QTableWidget* table = m_grid->grid();
    for (int row = 1; row < table->rowCount(); ++row) {
        QTableWidgetItem* value = table->item(row, 1);
        if (!value) continue;
        const bool editable = view && table->item(row, 0) && !isReadOnlyRow(*view, row) &&
                              (!group || groupProperty(m_grid->shownKind(), row, kinds));
        value->setFlags(editable ? value->flags() | Qt::ItemIsEditable : value->flags() & ~Qt::ItemIsEditable);
    }
}

QString PropertyEditing::rowText(int row) const {
    const QTableWidgetItem* item = m_grid->grid()->item(row, 1);
    return item ? item->text() : QString();
}

QString PropertyEditing::rowName(int row) const {
    const QTableWidgetItem* item = m_grid->grid()->item(row, 0);
    return item ? item->text() : QString();
}

void PropertyEditing::setRow(int row, const QString& value) {
    if (QTableWidgetItem* item = m_grid->grid()->item(row, 1)) item->setText(value);
}

ViewRows PropertyEditing::readRows() const {
    ViewRows rows;
    for (int row = 0; row < m_grid->grid()->rowCount(); ++row) rows.values.push_back(toCore(rowText(row)));
    return rows;
}

// The overlays of the view on show, by the row each lies over.
OverlayValues PropertyEditing::readOverlays() const {
    OverlayValues o;
    const std::optional<ViewKind> view = shownView();
    for (const OverlayInfo& info : overlayTable()) {
        if (!overlayProperty(info.overlay, view)) continue;
        if (info.type == OverlayType::ComboBox) o.texts[info.row] = toCore(m_grid->comboOverlay(info.overlay)->currentText());
        if (info.type == OverlayType::ColourPicker) o.colours[info.row] = m_grid->colourOverlay(info.overlay)->colour();
    }
    return o;
}

void PropertyEditing::beginCellEdit(int row) { m_valueBeforeEdit = rowText(row); }

bool PropertyEditing::acceptCellValue(int row, const QString& text) {
    if (refusesValue(row, text)) return false;
    const std::optional<ViewKind> view = shownView();
    if (!view || !isNumberRow(*view, row)) return true;
    const std::optional<std::int32_t> number = readNumber(toCore(text));
    if (!number) {
        m_report(QStringLiteral("“%1”的值“%2”不是数字，已保留原值“%3”。")
                     .arg(rowName(row), text, m_valueBeforeEdit));
        return false;
    }
    const std::optional<NumberRange> range = numberRange(*view, row);
    if (range && (*number < range->least || *number > range->most)) {
        m_report(QStringLiteral("“%1”的值“%2”超出范围（%3 到 %4），已保留原值“%5”。")
                     .arg(rowName(row), text, QString::number(range->least), QString::number(range->most),
                          m_valueBeforeEdit));
        return false;
    }
    return true;
}

// A value holding a record's or a layout line's separator would shift every
// later field of the record, so it is never stored.
bool PropertyEditing::refusesValue(int row, const QString& value) {
    const std::string_view breaker = recordBreaker(toCore(value));
    if (breaker.empty()) return false;
    const QString what = breaker == "\r" || breaker == "\n" ? QStringLiteral("换行") : QStringLiteral("“%1”").arg(fromCore(breaker));
    m_report(QStringLiteral("“%1”的值不能含有%2，已保留原值“%3”。").arg(rowName(row), what, m_valueBeforeEdit));
    return true;
}

// One grid edit is one undo step. The apply functions write the rows into
// the page itself (the record is rebuilt from the component they changed),
// so they run on the page, what they made is taken from it, and the page is
// put back exactly as it was before the edit; then the shown component and
// the page's settings as the edit made them are pushed as the step's
// commands, whose push makes the change again and announces it.
void PropertyEditing::asOneStep(const std::function<void()>& apply) {
    PageModel& model = m_document.model();
    const bool component = m_grid->view() == PropertyGrid::View::Component;
    const ControlRef shown = component ? m_grid->shownHandle() : kNoControl;
    PageModel before = model;
    apply();
    const std::optional<ComponentSnapshot> after = model.snapshot(shown);
    const PageSettings settings = model.settings;
    model = std::move(before);
    const PageDocument::Step step(m_document,
                                  component ? QStringLiteral("修改属性") : QStringLiteral("修改窗口属性"));
    if (after) m_document.changeComponent(*after, QStringLiteral("修改属性"));
    m_document.changeSettings(settings, QStringLiteral("修改窗口属性"));
}

std::vector<ComponentKind> PropertyEditing::shownKinds() const {
    std::vector<ComponentKind> kinds;
    for (ControlRef ref : m_grid->shownGroup()) {
        if (const Component* component = m_document.model().component(ref)) kinds.push_back(component->kind);
    }
    return kinds;
}

void PropertyEditing::followGroup() {
    if (m_grid->showsGroup()) m_grid->showComponents(m_grid->shownGroup(), m_grid->shownHandle());
}

// Each component gets the value in the row of its own kind that shows the
// property; its other rows and overlays are read from its own view, not
// from the grid, so what the members do not share stays each one's own.
void PropertyEditing::setOnGroup(int row, const GroupValue& value) {
    const PropertyRule* edited = groupProperty(m_grid->shownKind(), row, shownKinds());
    if (!edited) return;
    const PageModel& model = m_document.model();
    QList<ComponentSnapshot> afters;
    for (ControlRef ref : m_grid->shownGroup()) {
        std::optional<ComponentSnapshot> after = model.snapshot(ref);
        if (!after) continue;
        Component& component = after->component;
        const PropertyRule& rule = *qingwu::property(component.kind, edited->id);
        const ComponentRecord* before = after->record ? &*after->record : nullptr;
        const PropertyView own = componentView(component, before, m_grid->inputModeText());
        ViewRows rows = rowsOf(own);
        OverlayValues overlays = overlaysOf(own);
        std::string& cell = rows.values[static_cast<size_t>(rule.row)];
        if (value.text) cell = toCore(*value.text);
        if (value.choice) {
            overlays.texts[rule.row] = toCore(*value.choice);
            if (rule.type == ValueType::ShownChoice) cell = toCore(*value.choice);
        }
        if (value.colour) {
            cell = colourText(*value.colour);
            overlays.colours[rule.row] = *value.colour;
            overlays.pickedRow = rule.row;
        }
        applyRows(component, rows);
        ComponentRecord record = qingwu::rebuildRecord(component, rows, overlays, before);
        after->record = std::move(record);
        afters.append(std::move(*after));
    }
    m_document.changeComponents(afters, QStringLiteral("修改属性"));
}

void PropertyEditing::endCellEdit(int row) {
    const std::optional<ViewKind> view = shownView();
    if (!view) return;
    if (m_grid->showsGroup()) {
        setOnGroup(row, GroupValue::typed(rowText(row)));
        return;
    }
    asOneStep([&] {
        if (*view == kWindowView) applyWindowRows();
        else applyComponentRows(**view);
    });
}

void PropertyEditing::applyWindowRows() {
    PageModel& model = m_document.model();
    qingwu::applyWindowRows(model.settings, readRows());
    // A colour typed into the colour row is the window's colour, as one
    // chosen with the picker is: drawn, kept and saved.
    if (const auto colour = colourOfText(toCore(rowText(8)))) {
        m_grid->colourOverlay(Overlay::WindowColour)->setColour(*colour);
        setWindowColour(*colour);
    }
}

void PropertyEditing::applyComponentRows(ComponentKind kind) {
    PageModel& model = m_document.model();
    Component* component = model.component(m_grid->shownHandle());
    if (!component) return;
    applyRows(*component, readRows());
    showTypedColours(kind);
    rebuildShownRecord();
}

// A colour text typed into a colour row moves its picker too, so the swatch
// and the record's number agree with the row.
void PropertyEditing::showTypedColours(ComponentKind kind) {
    for (const OverlayInfo& info : overlayTable()) {
        if (info.type != OverlayType::ColourPicker || !overlayProperty(info.overlay, kind)) continue;
        if (const auto colour = colourOfText(toCore(rowText(info.row)))) m_grid->colourOverlay(info.overlay)->setColour(*colour);
    }
}

void PropertyEditing::rebuildShownRecord(int pickedRow) {
    PageModel& model = m_document.model();
    const ControlRef ref = m_grid->shownHandle();
    const Component* component = model.component(ref);
    if (!component) return;
    const ComponentKind kind = component->kind;
    // An empty address shows what the record keeps.
    for (const PropertyRule& rule : propertiesOf(kind)) {
        if (rule.type == ValueType::Address && rowText(rule.row).isEmpty()) setRow(rule.row, fromCore(kUnsetAddress));
    }
    OverlayValues overlays = readOverlays();
    overlays.pickedRow = pickedRow;
    const std::optional<ComponentRecord> before = optionalCopy(model.findRecord(kind, ref));
    model.replaceRecord(kind, ref, qingwu::rebuildRecord(*component, readRows(), overlays, before ? &*before : nullptr));
}

// A group's edits push their own undo step; a single component's are made
// on the page and then pushed as one (asOneStep).
void PropertyEditing::onComboTextChosen(Overlay which, const QString& text) {
    if (m_grid->showsGroup()) applyComboText(which, text);
    else asOneStep([&] { applyComboText(which, text); });
}

void PropertyEditing::onColourChosen(Overlay which, std::uint32_t colour) {
    const PropertyRule* rule = overlayProperty(which, shownView());
    if (m_grid->showsGroup()) {
        if (rule) setOnGroup(rule->row, GroupValue::picked(colour));
        return;
    }
    asOneStep([&] { applyColour(which, colour); });
}

void PropertyEditing::onAddLabelClicked(Overlay which) {
    if (m_grid->showsGroup()) applyAddLabel(which);
    else asOneStep([&] { applyAddLabel(which); });
}

void PropertyEditing::applyComboText(Overlay which, const QString& text) {
    const PropertyRule* rule = overlayProperty(which, shownView());
    if (!rule || m_grid->view() != PropertyGrid::View::Component) return;
    if (!recordBreaker(toCore(text)).empty()) {
        m_grid->showComponent(m_grid->shownHandle());  // the overlay shows its record's value again
        m_valueBeforeEdit = m_grid->comboOverlay(which)->currentText();
        refusesValue(rule->row, text);
        return;
    }
    if (m_grid->showsGroup()) {
        setOnGroup(rule->row, GroupValue::chosen(text));
        return;
    }
    // A row under a chooser that shows its choice (the edit box's input
    // mode) always agrees with it.
    if (rule->type == ValueType::ShownChoice) setRow(rule->row, text);
    rebuildShownRecord();
}

void PropertyEditing::applyColour(Overlay which, std::uint32_t colour) {
    if (which == Overlay::WindowColour) {
        setWindowColour(colour);
        return;
    }
    const PropertyRule* rule = overlayProperty(which, shownView());
    if (!rule) return;
    setRow(rule->row, fromCore(colourText(colour)));
    rebuildShownRecord(rule->row);
}

void PropertyEditing::setWindowColour(std::uint32_t colour) {
    PageSettings& s = m_document.model().settings;
    const std::string text = colourText(colour);
    setRow(8, fromCore(text));
    s.windowColourValue = text + std::to_string(colour);
    s.backgroundColourAttribute = backgroundColourAttribute(text);
}

void PropertyEditing::applyAddLabel(Overlay which) {
    switch (which) {
        case Overlay::WindowPicture: chooseWindowPicture(); break;
        case Overlay::MediaAddress: choosePath(overlayInfo(which).row, QStringLiteral("请添加影片的地址")); break;
        case Overlay::Picture: choosePath(overlayInfo(which).row, QStringLiteral("请添加图片的地址")); break;
        case Overlay::ComboItems: editComboItems(); break;
        default: break;
    }
}

void PropertyEditing::chooseWindowPicture() {
    const QString path = openFileDialog(m_grid->grid()->window(), QStringLiteral("请选择背景图片的路劲"), QString());
    m_valueBeforeEdit = rowText(9);
    if (path.isEmpty() || refusesValue(9, path)) return;
    setRow(9, path);
    PageSettings& s = m_document.model().settings;
    s.backgroundPicturePath = toCore(path);
    s.backgroundPictureAttribute = backgroundPictureAttribute(s.backgroundPicturePath);
}

void PropertyEditing::choosePath(int row, const QString& title) {
    const QString path = openFileDialog(m_grid->grid()->window(), title, QString());
    m_valueBeforeEdit = rowText(row);
    if (path.isEmpty() || refusesValue(row, path)) return;
    setRow(row, path);
    if (m_grid->showsGroup()) setOnGroup(row, GroupValue::typed(path));
    else rebuildShownRecord();
}

void PropertyEditing::editComboItems() {
    const int row = overlayInfo(Overlay::ComboItems).row;
    const std::optional<QString> items = ComboItemsWindow::editItems(m_grid->grid()->window(), rowText(row));
    if (!items) return;
    setRow(row, *items);
    if (m_grid->showsGroup()) setOnGroup(row, GroupValue::typed(*items));
    else rebuildShownRecord();
}

}  // namespace qingwu::app
