/*
 * Turns the property grid's edits into changes of the page document. There are several paths: a
 * cell edit through CellEditDelegate, a combo choice, a picked colour, a style, or an add label
 * that opens a file dialog or the combo items window. Each path finds the rule of its row or
 * overlay, compares the new text with the value shown, and reports a refusal through m_report.
 * Otherwise it sets the value on the page settings or on every shown component, under the edit
 * that beginPropertyEdit has just begun. The grid is never written here; after a refused or
 * unchanged choice it is refreshed so it shows the stored value again.
 */
#include "properties/property_editing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "document/page_document.h"
#include "model/component_style.h"
#include "model/property_values.h"
#include "model/record_rebuild.h"
#include "platform/dialogs.h"
#include "platform/text_conversion.h"
#include "project/site.h"
#include "project/site_pages.h"
#include "properties/combo_items_window.h"
#include "properties/property_views.h"
#include "text/text.h"

namespace qingwu::app {

namespace {

using Overlay = PropertyGrid::Overlay;

// The grid's editor for value cells: opening it begins an edit, committing
// it hands its text over. The cell itself is never written here: the grid
// shows what the document then holds.
class CellEditDelegate : public QStyledItemDelegate {
public:
    // The delegate does not own the editing object; the table, as its parent, owns the delegate.
    CellEditDelegate(PropertyEditing* editing, QObject* parent) : QStyledItemDelegate(parent), m_editing(editing) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Beginning the edit when the editor opens sets m_edit before commitCell can use it.
        m_editing->beginCellEdit(index.row());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        // Only line-edit editors commit. The base setModelData is not called, so the cell's text
        // is left to the grid's next refresh.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) m_editing->commitCell(index.row(), line->text());
    }

private:
    PropertyEditing* m_editing;
};

QString faultText(ValueFault fault, const QString& name, const std::optional<NumberRange>& range,
                  const QString& value, const QString& kept) {
    switch (fault) {
        case ValueFault::Breaks: {
            const std::string_view breaker = recordBreaker(toCore(value));
            // A carriage return or line feed is named by a word instead of being printed, where it
            // would not be seen.
            const QString what = breaker == "\r" || breaker == "\n" ? QStringLiteral("换行")
                                                                    : QStringLiteral("“%1”").arg(fromCore(breaker));
            return QStringLiteral("“%1”的值不能含有%2，已保留原值“%3”。").arg(name, what, kept);
        }
        case ValueFault::NotNumber:
            return QStringLiteral("“%1”的值“%2”不是数字，已保留原值“%3”。").arg(name, value, kept);
        case ValueFault::OutOfRange:
            // Only an out-of-range fault reads the range, so any rule that can give that fault
            // must carry one.
            return QStringLiteral("“%1”的值“%2”超出范围（%3 到 %4），已保留原值“%5”。")
                .arg(name, value, QString::number(range->least), QString::number(range->most), kept);
        case ValueFault::NotColour:
            return QStringLiteral("“%1”的值“%2”不是颜色（#RRGGBB），已保留原值“%3”。").arg(name, value, kept);
        case ValueFault::NotChoice:
            return QStringLiteral("“%1”的值“%2”不在可选项中，已保留原值“%3”。").arg(name, value, kept);
        case ValueFault::ReadOnly:
        // An empty text means no message, which refuses takes as acceptance.
        case ValueFault::None: break;
    }
    return {};
}

QString faultText(const PropertyRule& rule, const QString& value, const QString& kept) {
    return faultText(valueFault(rule, toCore(value)), fromCore(rule.name), rule.range, value, kept);
}

// A style's refusal: a font's name that would end its declaration is said
// by what it may not hold; the rest as a property's.
QString styleFaultText(const StyleRule& rule, const QString& value, const QString& kept) {
    // A style's Breaks fault gets its own message listing the characters it may not hold.
    const ValueFault fault = styleValueFault(rule, toCore(value));
    if (fault == ValueFault::Breaks)
        return QStringLiteral("“%1”的值不能含有分号、花括号、尖括号、引号或换行，已保留原值“%2”。")
            .arg(fromCore(rule.name), kept);
    return faultText(fault, fromCore(rule.name), rule.range, value, kept);
}

}  // namespace

PropertyEditing::PropertyEditing(PropertyGrid* grid, PageDocument& document, Report report, QObject* parent)
    : QObject(parent), m_grid(grid), m_document(document), m_report(std::move(report)) {
    QTableWidget* table = m_grid->grid();
    // Column 1 holds the values; the delegate is used for that column only.
    table->setItemDelegateForColumn(1, new CellEditDelegate(this, table));
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Which rows are editable depends on the view, so the flags are worked out again whenever the
    // grid shows a view.
    connect(m_grid, &PropertyGrid::viewShown, this, &PropertyEditing::markEditableRows);
    connect(m_grid, &PropertyGrid::comboTextChosen, this, &PropertyEditing::onComboTextChosen);
    connect(m_grid, &PropertyGrid::colourChosen, this, &PropertyEditing::onColourChosen);
    connect(m_grid, &PropertyGrid::addLabelClicked, this, &PropertyEditing::onAddLabelClicked);
    connect(m_grid, &PropertyGrid::styleChosen, this, &PropertyEditing::onStyleChosen);
    // The list of pages is read from disk each time the link box asks for it.
    m_grid->setLinkTargets([this] { return sitePages(); });
    markEditableRows();
}

std::optional<ViewKind> PropertyEditing::shownView() const {
    switch (m_grid->view()) {
        // The window view is mapped to kWindowView; a shown component gives its kind.
        case PropertyGrid::View::Window: return std::optional<ViewKind>(std::in_place, kWindowView);
        case PropertyGrid::View::Component: return std::optional<ViewKind>(std::in_place, m_grid->shownKind());
        case PropertyGrid::View::None: break;
    }
    return std::nullopt;
}

const PropertyRule* PropertyEditing::rowProperty(int row) const {
    const std::optional<ViewKind> view = shownView();
    if (!view) return nullptr;
    const PropertyRule* rule = propertyAtRow(*view, row);
    // For a group, the row's rule is looked up again from the kinds of all its members. Members no
    // longer in the model are skipped.
    if (!rule || !m_grid->showsGroup()) return rule;
    std::vector<ComponentKind> kinds;
    for (ControlRef ref : m_grid->shownGroup()) {
        if (const Component* component = m_document.model().component(ref)) kinds.push_back(component->kind);
    }
    return groupProperty(m_grid->shownKind(), row, kinds);
}

const PropertyRule* PropertyEditing::overlayProperty(Overlay which) const {
    const PropertyRule* rule = overlayInfo(which).property;
    const std::optional<ViewKind> view = shownView();
    // The overlay acts only when its property belongs to the shown view and that view's row holds
    // the same rule. An overlay left over from another view or layout does nothing.
    return rule && view && rule->view == *view && rowProperty(rule->row) == rule ? rule : nullptr;
}

// Rows whose property a cell edit sets are editable; the heading, the rows
// a view leaves empty and the rows only shown or set by an overlay are not.
void PropertyEditing::markEditableRows() {
    QTableWidget* table = m_grid->grid();
    // Row 0 is the heading and is never made editable.
    for (int row = 1; row < table->rowCount(); ++row) {
        QTableWidgetItem* value = table->item(row, 1);
        if (!value) continue;
        const StyleRule* style = rowStyle(row);
        // shownView is dereferenced only after rowProperty has found a rule, and that can happen
        // only when there is a view.
        const bool editable =
            style ? styleShownInCell(*style) : rowProperty(row) && !isReadOnlyRow(*shownView(), row);
        value->setFlags(editable ? value->flags() | Qt::ItemIsEditable : value->flags() & ~Qt::ItemIsEditable);
    }
}

QString PropertyEditing::shownValue(const PropertyRule& rule) const {
    const PageModel& model = m_document.model();
    if (m_grid->view() == PropertyGrid::View::Window) return fromCore(pagePropertyValue(model.settings, rule));
    std::optional<std::string> shared;
    const QList<ControlRef> shown = m_grid->showsGroup() ? m_grid->shownGroup() : QList{m_grid->shownHandle()};
    for (ControlRef ref : shown) {
        const Component* component = model.component(ref);
        const PropertyRule* own = component ? qingwu::property(component->kind, rule.id) : nullptr;
        // Members that lack this property are skipped.
        if (!own) continue;
        std::string value =
            propertyValue(*component, model.findRecord(component->kind, ref), *own, m_document.newEditBoxMode());
        // Members that differ show an empty text: two buttons of widths 80 and 100 show "".
        if (shared && *shared != value) return {};
        shared = std::move(value);
    }
    // When no member has the property, the text is empty.
    return fromCore(shared.value_or(std::string()));
}

bool PropertyEditing::refuses(const PropertyRule& rule, const QString& value, const QString& kept) {
    const QString fault = faultText(rule, value, kept);
    if (fault.isEmpty()) return false;
    m_report(fault);
    return true;
}

void PropertyEditing::set(const PropertyRule& rule, const QString& value) {
    if (m_grid->view() == PropertyGrid::View::Window) {
        // The window view writes the page settings, not a component.
        m_document.setPageProperty(rule.id, toCore(value), m_edit);
        return;
    }
    const QList<ControlRef> shown = m_grid->showsGroup() ? m_grid->shownGroup() : QList{m_grid->shownHandle()};
    m_document.setProperty(shown, rule.id, toCore(value), m_edit);
}

// The row is not used; the edit covers whichever cell is committed.
void PropertyEditing::beginCellEdit(int) { m_edit = m_document.beginPropertyEdit(); }

void PropertyEditing::commitCell(int row, const QString& text) {
    if (const StyleRule* style = rowStyle(row)) {
        // Style text is trimmed first. A style not shown in a cell is ignored here.
        if (styleShownInCell(*style)) setStyle(*style, text.trimmed());
        return;
    }
    const PropertyRule* rule = rowProperty(row);
    // A read-only rule takes no value from a cell.
    if (!rule || rule->readOnly()) return;
    const QString before = shownValue(*rule);
    // Unchanged text makes no change. A refusal keeps the old value, which the message names.
    if (text == before || refuses(*rule, text, before)) return;
    set(*rule, text);
}

void PropertyEditing::onComboTextChosen(Overlay which, const QString& text) {
    const PropertyRule* rule = overlayProperty(which);
    if (!rule) return;
    m_edit = m_document.beginPropertyEdit();
    const QString before = shownValue(*rule);
    // A choice that changes nothing still shows the stored value again (a
    // page chosen shows its name in the box until then).
    if (text != before && !refuses(*rule, text, before)) {
        set(*rule, text);
        return;
    }
    // This is reached for an unchanged or refused choice.
    m_grid->refresh();  // the combo box shows the property's value again
}

void PropertyEditing::onColourChosen(Overlay which, std::uint32_t colour) {
    // A colour picked on purpose is set even when it is the one shown: an
    // unchosen black becomes a chosen one.
    if (const PropertyRule* rule = overlayProperty(which)) {
        m_edit = m_document.beginPropertyEdit();
        set(*rule, fromCore(colourText(colour)));
    }
}

const StyleRule* PropertyEditing::rowStyle(int row) const {
    // Style rows exist only in the component view and lie below the style heading row.
    if (m_grid->view() != PropertyGrid::View::Component || row <= m_grid->styleHeadingRow()) return nullptr;
    for (const StyleRule& rule : styleRules()) {
        if (m_grid->styleRow(rule.id) == row) return &rule;
    }
    return nullptr;
}

QList<ControlRef> PropertyEditing::shownComponents() const {
    return m_grid->showsGroup() ? m_grid->shownGroup() : QList{m_grid->shownHandle()};
}

QString PropertyEditing::shownStyleValue(const StyleRule& rule) const {
    std::optional<std::string> shared;
    for (ControlRef ref : shownComponents()) {
        const Component* component = m_document.model().component(ref);
        if (!component) continue;
        std::string value = styleValue(*component, rule);
        // Differing members give an empty text, as in shownValue.
        if (shared && *shared != value) return {};
        shared = std::move(value);
    }
    return fromCore(shared.value_or(std::string()));
}

void PropertyEditing::setStyle(const StyleRule& rule, const QString& value) {
    const QString before = shownStyleValue(rule);
    const QString fault = styleFaultText(rule, value, before);
    if (!fault.isEmpty()) m_report(fault);
    // A group whose members differ shows nothing: emptying it clears them all.
    const bool mixed = before.isEmpty() && m_grid->showsGroup();
    if (fault.isEmpty() && (value != before || mixed)) {
        m_edit = m_document.beginPropertyEdit();
        // When setStyle reports true there is no refresh here; when it reports false, or when the
        // change was refused or unchanged, the grid is refreshed.
        if (m_document.setStyle(shownComponents(), rule.id, toCore(value), m_edit)) return;
    }
    m_grid->refresh();  // the row and its editor show the style's value again
}

void PropertyEditing::onStyleChosen(const QString& id, const QString& value) {
    // Styles apply only to the component view.
    if (m_grid->view() != PropertyGrid::View::Component) return;
    if (const StyleRule* rule = styleRule(toCore(id))) setStyle(*rule, value);
}

void PropertyEditing::onAddLabelClicked(Overlay which) {
    const PropertyRule* rule = overlayProperty(which);
    if (!rule) return;
    // The kinds of file a browser shows there first; any file can still be chosen.
    const QString pictures = QStringLiteral("图片|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.svg;*.webp;*.ico|全部文件|*");
    const QString media = QStringLiteral("声音和影片|*.mp3;*.wav;*.ogg;*.oga;*.m4a;*.mid;*.mp4;*.webm;*.ogv;*.avi;*.wmv|全部文件|*");
    switch (which) {
        case Overlay::WindowPicture: chooseFile(*rule, QStringLiteral("请选择背景图片的路劲"), pictures); break;
        case Overlay::MediaAddress: chooseFile(*rule, QStringLiteral("请添加影片的地址"), media); break;
        case Overlay::Picture: chooseFile(*rule, QStringLiteral("请添加图片的地址"), pictures); break;
        case Overlay::ComboItems: editComboItems(*rule); break;
        // The other overlays have no add action.
        default: break;
    }
}

void PropertyEditing::chooseFile(const PropertyRule& rule, const QString& title, const QString& filter) {
    const QString picked = openFileDialog(m_grid->grid()->window(), title, filter);
    // A cancelled dialog gives an empty path.
    if (picked.isEmpty()) return;
    const QString path = storedPath(picked);
    // An empty stored path means the import failed and its warning was already shown.
    if (path.isEmpty() || refuses(rule, path, shownValue(rule))) return;
    // The edit begins only after every check has passed.
    m_edit = m_document.beginPropertyEdit();
    set(rule, path);
}

QString PropertyEditing::storedPath(const QString& picked) {
    const QString folder = m_document.projectFolder();
    // A page not yet saved has no site folder, so the full path is kept and the user is told so.
    if (folder.isEmpty()) {
        m_report(QStringLiteral("网页还没有保存，文件按完整路径记下：%1。保存网页后再选的文件会放进网站的“%2”文件夹，"
                                "网站搬到别处也能找到。")
                     .arg(picked, fromCore(kSiteFilesFolder)));
        return picked;
    }
    // importIntoSite gives either the address to store or an error, which is shown in a warning
    // box.
    const ImportedFile imported = importIntoSite(toCore(folder), toCore(picked));
    if (imported.ok) return fromCore(imported.address);
    messageBox(m_grid->grid()->window(),
               QStringLiteral("无法把文件放进网站的文件夹：\n%1\n%2").arg(picked, fromCore(imported.error)),
               MessageFlags::OkWarning);
    return {};
}

QList<PropertyGrid::LinkTarget> PropertyEditing::sitePages() const {
    const QString folder = m_document.projectFolder();
    // An unsaved page has no site, so the link box lists no pages.
    if (folder.isEmpty()) return {};
    QList<PropertyGrid::LinkTarget> pages;
    for (const std::string& page : readSite(toCore(folder)).pages)
        pages.append({fromCore(page), fromCore(sitePageAddress(page))});
    return pages;
}

void PropertyEditing::editComboItems(const PropertyRule& rule) {
    // The window opens on the items shown, which are empty for a group whose members differ.
    const std::optional<QString> items = ComboItemsWindow::editItems(m_grid->grid()->window(), shownValue(rule));
    // A cancelled window changes nothing and begins no edit.
    if (!items) return;
    m_edit = m_document.beginPropertyEdit();
    set(rule, *items);
}

}  // namespace qingwu::app
