#include "properties/property_grid.h"

#include <unordered_set>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableWidget>
#include <array>

#include <QUndoStack>

#include "document/page_document.h"
#include "model/component_style.h"
#include "model/page_model.h"
#include "model/record_rebuild.h"
#include "model/property_table.h"
#include "properties/overlay_editors.h"
#include "platform/text_conversion.h"
#include "properties/property_views.h"
#include "text/text.h"

namespace qingwu::app {

struct PropertyGrid::Overlays {
    std::array<QWidget*, kOverlayCount> widgets{};
};

namespace {

constexpr int kPickerWidth = 40;

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Shows text in a combo box overlay: as its current item when it is one, so
// the arrow keys and the list move on from it, else as typed text.
void showComboText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    if (index >= 0) combo->setCurrentIndex(index);
    combo->setEditText(text);
    // A long address shows its start ("https://..."), not its tail.
    if (QLineEdit* line = combo->lineEdit()) line->setCursorPosition(0);
}

QWidget* makeOverlay(const OverlayInfo& info, QWidget* parent) {
    const QString name = QString::fromUtf8(info.name);
    QWidget* widget = nullptr;
    switch (info.type) {
        case OverlayType::ColourPicker:
            widget = new ColourPicker(parent);
            widget->setAccessibleName(name);
            break;
        case OverlayType::ComboBox: {
            const bool link = info.property && info.property->type == ValueType::Address;
            auto* combo = link ? new LinkComboBox(parent) : new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(info.items);
            showComboText(combo, info.first);
            combo->setAccessibleName(name);
            widget = combo;
            break;
        }
        case OverlayType::AddLabel:
            widget = new AddLabel(QStringLiteral("添加"), parent);
            break;
    }
    widget->setObjectName(name);
    widget->hide();
    return widget;
}

}  // namespace

PropertyGrid::PropertyGrid(QTableWidget* grid, PageDocument& document, QObject* parent)
    : QObject(parent), m_grid(grid), m_document(document), m_overlays(std::make_unique<Overlays>()) {
    m_grid->setColumnCount(2);
    m_grid->setRowCount(kRowCount);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAccessibleName(m_grid->objectName());

    QWidget* viewport = m_grid->viewport();
    for (const OverlayInfo& info : overlayTable()) {
        QWidget* widget = makeOverlay(info, viewport);
        m_overlays->widgets[static_cast<size_t>(info.overlay)] = widget;
        connectOverlay(info.overlay, widget);
    }
    makeStyleOverlays();
    // The names keep the width of the longest one; the values take the rest,
    // so the overlays at the value cells' right ends stay in sight.
    QHeaderView* columns = m_grid->horizontalHeader();
    columns->setSectionResizeMode(0, QHeaderView::Interactive);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(0, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("循环播放")) + 12);
    // Row heights fit the combo boxes, so an overlay covers its cell and no more.
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(comboOverlay(Overlay::ButtonType)->sizeHint().height());

    m_viewport = viewport;
    viewport->installEventFilter(this);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &PropertyGrid::placeOverlays);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &PropertyGrid::placeOverlays);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, &PropertyGrid::placeOverlays);
    connect(m_grid->verticalHeader(), &QHeaderView::sectionResized, this, &PropertyGrid::placeOverlays);
    writeHeading();

    connect(&m_document, &PageDocument::selectionChanged, this, &PropertyGrid::refresh);
    connect(&m_document, &PageDocument::pageReplaced, this, &PropertyGrid::refresh);
    // On the phone the place rows show the phone place.
    connect(&m_document, &PageDocument::phoneViewChanged, this, &PropertyGrid::refresh);
    connect(&m_document, &PageDocument::componentChanged, this, &PropertyGrid::onComponentChanged);
    connect(&m_document, &PageDocument::settingsChanged, this, &PropertyGrid::onSettingsChanged);
    connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, &PropertyGrid::showIfStale);
    refresh();
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::connectOverlay(Overlay which, QWidget* widget) {
    if (auto* picker = qobject_cast<ColourPicker*>(widget)) {
        connect(picker, &ColourPicker::colourChosen, this,
                [this, which](std::uint32_t colour) { emit colourChosen(which, colour); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Only what the user chose or typed is reported, not what a view sets.
        connect(combo, &QComboBox::activated, this, [this, which, combo](int index) {
            const QVariant value = combo->itemData(index);
            emit comboTextChosen(which, value.isValid() ? value.toString() : combo->currentText());
        });
        if (auto* link = qobject_cast<LinkComboBox*>(combo))
            connect(link, &LinkComboBox::popupAboutToShow, this, [this, link] { fillLinkTargets(link); });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, which, combo] {
                    if (combo->lineEdit()->isModified()) emit comboTextChosen(which, combo->currentText());
                    combo->lineEdit()->setModified(false);
                });
    } else if (auto* label = qobject_cast<AddLabel*>(widget)) {
        connect(label, &AddLabel::activated, this, [this, which] { emit addLabelClicked(which); });
    }
}

// A colour picker over each colour style, a combo box over each choice
// ("默认" first, which clears it) and over the font (editable: any font may
// be typed). Numbers are typed into their cells.
void PropertyGrid::makeStyleOverlays() {
    QWidget* viewport = m_grid->viewport();
    for (const StyleRule& rule : styleRules()) {
        const QString id = fromCore(rule.id);
        const QString name = QStringLiteral("样式") + fromCore(rule.name);
        QWidget* widget = nullptr;
        if (rule.type == StyleType::Colour) {
            auto* picker = new ColourPicker(viewport);
            picker->setObjectName(name + QStringLiteral("选择器"));
            connect(picker, &ColourPicker::colourChosen, this,
                    [this, id](std::uint32_t colour) { emit styleChosen(id, fromCore(colourText(colour))); });
            widget = picker;
        } else if (rule.type == StyleType::Choice || rule.type == StyleType::Text) {
            auto* combo = new QComboBox(viewport);
            combo->setObjectName(name + QStringLiteral("组合框"));
            combo->addItem(styleUnsetWord(), QString());
            if (rule.type == StyleType::Text) {
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                for (const QString& font : styleFontChoices()) combo->addItem(font, font);
                connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, id, combo] {
                    if (!combo->lineEdit()->isModified()) return;
                    combo->lineEdit()->setModified(false);
                    const QString typed = combo->currentText().trimmed();
                    emit styleChosen(id, typed == styleUnsetWord() ? QString() : typed);
                });
            } else {
                for (const StyleChoice& choice : rule.choices) combo->addItem(fromCore(choice.word), fromCore(choice.word));
            }
            connect(combo, &QComboBox::activated, this,
                    [this, id, combo](int index) { emit styleChosen(id, combo->itemData(index).toString()); });
            widget = combo;
        }
        if (widget) {
            widget->setAccessibleName(widget->objectName());
            widget->hide();
        }
        m_styleOverlays.push_back({std::string(rule.id), widget, 0});
    }
}

int PropertyGrid::styleRow(std::string_view id) const {
    for (const StyleOverlay& style : m_styleOverlays) {
        if (style.id == id) return style.row;
    }
    return 0;
}

QWidget* PropertyGrid::styleOverlay(std::string_view id) const {
    for (const StyleOverlay& style : m_styleOverlays) {
        if (style.id == id) return style.widget;
    }
    return nullptr;
}

QWidget* PropertyGrid::overlay(Overlay which) const { return m_overlays->widgets[static_cast<size_t>(which)]; }
QComboBox* PropertyGrid::comboOverlay(Overlay which) const { return qobject_cast<QComboBox*>(overlay(which)); }
ColourPicker* PropertyGrid::colourOverlay(Overlay which) const { return qobject_cast<ColourPicker*>(overlay(which)); }

void PropertyGrid::setLinkTargets(LinkTargets targets) {
    m_linkTargets = std::move(targets);
    for (const OverlayInfo& info : overlayTable()) {
        if (auto* link = qobject_cast<LinkComboBox*>(overlay(info.overlay)); link && !link->isHidden())
            fillLinkTargets(link);
    }
}

// The pages as the items, each standing for its address; the text the box
// shows (the stored address, or what is being typed) stays.
void PropertyGrid::fillLinkTargets(QComboBox* combo) {
    const QString shown = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->clear();
    const QList<LinkTarget> targets = m_linkTargets ? m_linkTargets() : QList<LinkTarget>{};
    for (const LinkTarget& target : targets) {
        combo->addItem(target.name, target.address);
        combo->setItemData(combo->count() - 1, target.address, Qt::ToolTipRole);
    }
    // An empty list would look broken: it says where the pages come from.
    if (targets.isEmpty()) {
        combo->addItem(QStringLiteral("（保存网页后，这里列出网站的网页）"));
        if (auto* items = qobject_cast<QStandardItemModel*>(combo->model())) items->item(0)->setEnabled(false);
    }
    // The list is as wide as its longest name, not cut to the cell's width.
    QAbstractItemView* list = combo->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8);
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

void PropertyGrid::refresh() {
    m_stale = false;
    const QList<ControlRef>& selected = m_document.selection();
    const ControlRef current = m_document.current();
    if (!m_document.model().component(current)) showWindow();
    else if (selected.size() > 1) showGroup(selected, current);
    else showOne(current);
}

// A step over many components shows the grid once, after it: a push, an
// undo and a redo each end by changing the stack's index.
void PropertyGrid::onComponentChanged(ControlRef ref) {
    if (!m_stale && m_view == View::Component && (ref == m_shownHandle || m_group.contains(ref))) m_stale = true;
}

void PropertyGrid::onSettingsChanged() {
    if (m_view == View::Window) m_stale = true;
}

void PropertyGrid::showIfStale() {
    if (m_stale) refresh();
}

void PropertyGrid::showWindow() {
    showView(windowView(m_document.model().settings));
    m_view = View::Window;
    m_shownHandle = kNoControl;
    m_group.clear();
    emit hideHandlesRequested();
    emit viewShown();
}

void PropertyGrid::showOne(ControlRef ref) {
    const PageModel& model = m_document.model();
    const Component* component = model.component(ref);
    if (!component) return;
    const ComponentKind kind = component->kind;
    showView(componentView(m_document.shownComponent(*component), model.findRecord(kind, ref),
                           m_document.newEditBoxMode()));
    m_view = View::Component;
    m_kind = kind;
    m_shownHandle = ref;
    m_group.clear();
    emit viewShown();
}

void PropertyGrid::showGroup(const QList<ControlRef>& refs, ControlRef current) {
    const PageModel& model = m_document.model();
    const Component* shown = model.component(current);
    if (!shown) return;
    QList<ControlRef> group{current};
    // Looked up in a set: a list's search for each of 2,000 selected would
    // make showing the group quadratic.
    std::unordered_set<ControlRef> inGroup{current};
    // Each as the design shows it (on the phone, at its phone place).
    std::vector<Component> components{m_document.shownComponent(*shown)};
    std::vector<const ComponentRecord*> records{model.findRecord(shown->kind, current)};
    for (ControlRef ref : refs) {
        const Component* component = model.component(ref);
        if (!component || !inGroup.insert(ref).second) continue;
        group.append(ref);
        components.push_back(m_document.shownComponent(*component));
        records.push_back(model.findRecord(component->kind, ref));
    }
    std::vector<GroupMember> members;
    for (size_t i = 0; i < components.size(); ++i) members.push_back({&components[i], records[i]});
    if (group.size() < 2) {
        showOne(current);
        return;
    }
    showView(groupView(members, m_document.newEditBoxMode()));
    m_view = View::Component;
    m_kind = shown->kind;
    m_shownHandle = current;
    m_group = group;
    emit viewShown();
}

void PropertyGrid::writeHeading() {
    m_grid->setItem(0, 0, readOnlyItem(QStringLiteral("属性")));
    m_grid->setItem(0, 1, readOnlyItem(QStringLiteral("属性值")));
    if (!m_headingColour.isValid()) return;
    for (int column = 0; column < 2; ++column) m_grid->item(0, column)->setBackground(m_headingColour);
}

void PropertyGrid::setHeadingColour(const QColor& colour) {
    m_headingColour = colour;
    writeHeading();
}

// Every view starts from an empty grid, so no row of the previous view is
// left behind, and ends by showing its own overlays and hiding the others.
void PropertyGrid::showView(const PropertyView& view) {
    m_grid->clearContents();
    m_grid->clearSpans();
    int rows = kRowCount;
    for (const PropertyRow& row : view.rows) rows = std::max(rows, row.row + 1);
    m_grid->setRowCount(rows);
    writeHeading();
    for (const PropertyRow& row : view.rows) {
        m_grid->setItem(row.row, 0, readOnlyItem(row.name));
        m_grid->setItem(row.row, 1, readOnlyItem(row.value));
    }
    for (Overlay which : view.shown) {
        if (auto* link = qobject_cast<LinkComboBox*>(overlay(which))) fillLinkTargets(link);
    }
    for (const OverlayText& text : view.texts) showComboText(comboOverlay(text.overlay), text.text);
    for (const OverlayColour& colour : view.colours) colourOverlay(colour.overlay)->setColour(colour.colour);

    std::array<bool, kOverlayCount> shown{};
    for (Overlay which : view.shown) shown[static_cast<size_t>(which)] = true;
    showStyles(view);
    placeOverlays();
    for (size_t i = 0; i < shown.size(); ++i) m_overlays->widgets[i]->setVisible(shown[i]);
    for (const StyleOverlay& style : m_styleOverlays) {
        if (style.widget) style.widget->setVisible(style.row > 0);
    }
}

// The heading row spans both columns and stands out, so the styles read as
// a group of their own below the component's rows.
void PropertyGrid::writeStyleHeading(int row) {
    QTableWidgetItem* heading = readOnlyItem(styleHeadingName());
    QFont bold = m_grid->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setBackground(m_grid->palette().color(QPalette::Button));
    m_grid->setItem(row, 0, heading);
    m_grid->setSpan(row, 0, 1, 2);
}

// The style overlays take their rows and show each style's value: a
// colour's picker its colour (white while unset), a combo box the choice
// ("默认" while unset, nothing when a group's members differ).
void PropertyGrid::showStyles(const PropertyView& view) {
    m_styleHeading = view.styleHeading;
    if (m_styleHeading > 0) writeStyleHeading(m_styleHeading);
    for (StyleOverlay& overlay : m_styleOverlays) overlay.row = 0;
    for (const StyleRow& style : view.styles) {
        for (StyleOverlay& overlay : m_styleOverlays) {
            if (overlay.id != style.rule->id) continue;
            overlay.row = style.row;
            if (auto* picker = qobject_cast<ColourPicker*>(overlay.widget)) {
                const std::optional<std::uint32_t> colour = colourOfText(toCore(style.value));
                picker->setColour(colour.value_or(0xFFFFFF));
            } else if (auto* combo = qobject_cast<QComboBox*>(overlay.widget)) {
                const QSignalBlocker quiet(combo);
                const bool mixed = style.mixed;
                const int index = mixed ? -1 : combo->findData(style.value);
                combo->setCurrentIndex(index);
                if (combo->isEditable()) combo->setEditText(mixed ? QString() : index >= 0 ? combo->itemText(index) : style.value);
            }
        }
    }
}

// Combo boxes cover the whole value cell; a colour picker and an "添加" label
// sit at its right end, beside the text they belong to.
void PropertyGrid::placeOverlays() {
    for (const OverlayInfo& info : overlayTable()) {
        QWidget* widget = overlay(info.overlay);
        const QRect cell = m_grid->visualRect(m_grid->model()->index(info.row, 1));
        QRect place = cell;
        if (info.type == OverlayType::ColourPicker) {
            place.setLeft(std::max(cell.left(), cell.right() + 1 - kPickerWidth));
        } else if (info.type == OverlayType::AddLabel) {
            const int width = widget->sizeHint().width() + 8;
            place.setLeft(std::max(cell.left(), cell.right() + 1 - width));
        }
        widget->setGeometry(place);
    }
    for (const StyleOverlay& style : m_styleOverlays) {
        if (!style.widget || style.row <= 0) continue;
        const QRect cell = m_grid->visualRect(m_grid->model()->index(style.row, 1));
        QRect place = cell;
        if (qobject_cast<ColourPicker*>(style.widget)) place.setLeft(std::max(cell.left(), cell.right() + 1 - kPickerWidth));
        style.widget->setGeometry(place);
    }
}

// The viewport is compared by the pointer kept when the filter was put on
// it: while the grid is being destroyed its own accessors must not be used.
bool PropertyGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeOverlays();
    return QObject::eventFilter(watched, event);
}

}  // namespace qingwu::app
