#pragma once
// Editing in the property grid: a finished cell edit, a combo box's choice,
// a colour picked or a file chosen sets the one property of its row through
// the document's property commands (PageDocument::setProperty over the
// components the grid shows, a single component being a group of one, or
// setPageProperty for the design window). The grid shows the result as the
// document announces it; nothing here reads the grid's cells back.
//
// With several components selected an edit sets the property on each of
// them; every other property keeps each component's own value. A locked
// component takes every property, its place included, as it does when it is
// shown alone: locking keeps a component from the mouse and the arrow keys,
// not from values typed on purpose.
//
// The link rows ("url地址") offer the pages of the site the project is saved
// in; choosing one stores its address ("关于我们.html"), typing stores what
// was typed. A file picked for a path row of a saved page is copied into
// the site (unless it lies there already) and stored relative, so the site
// keeps working when its folder moves; a page saved nowhere yet has no
// folder and keeps the file's full path.
//
// Rows whose property is only shown are read-only, and so are a group
// view's rows that not every selected kind has. A value the property cannot
// hold (one that would split a record: "|", "$kvotrep&", a line break; a
// number row that is not a number or beyond its range; a colour that is not
// "#RRGGBB") is refused: the grid keeps showing the property's value and the
// information pane says why.
//
// The style rows below a component's own rows (字号, 圆角, ...) set its
// styles through PageDocument::setStyle the same way: typed into the cell
// (numbers, colours), chosen in a combo box or a colour picker. An emptied
// cell or the choice "默认" clears the style.

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/property_table.h"
#include "properties/property_grid.h"

namespace qingwu {
struct StyleRule;
}

namespace qingwu::app {

class PageDocument;

class PropertyEditing : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString& line)>;

    // The grid and the document must outlive this. report writes a line to
    // the information pane.
    PropertyEditing(PropertyGrid* grid, PageDocument& document, Report report, QObject* parent = nullptr);

    // A cell editor of the row opened: a new edit begins.
    void beginCellEdit(int row);
    // The cell editor of the row was committed with the text: the row's
    // property takes it, unless it is what the property already shows or
    // the property refuses it.
    void commitCell(int row, const QString& text);

    // The overlay handlers.
    void onComboTextChosen(PropertyGrid::Overlay which, const QString& text);
    void onColourChosen(PropertyGrid::Overlay which, std::uint32_t colour);
    void onAddLabelClicked(PropertyGrid::Overlay which);
    // A style's combo box or colour picker gave it a value.
    void onStyleChosen(const QString& id, const QString& value);

private:
    // The view on show, or nothing when no view is.
    std::optional<ViewKind> shownView() const;
    // The property a row of the view on show sets: none for a row nobody
    // edits and, in a group view, for a row not every kind has.
    const PropertyRule* rowProperty(int row) const;
    // The property an overlay sets in the view on show, or none.
    const PropertyRule* overlayProperty(PropertyGrid::Overlay which) const;
    // What the property holds on everything the grid shows; empty when the
    // components differ.
    QString shownValue(const PropertyRule& rule) const;
    // Whether the value is refused; a refusal is reported.
    bool refuses(const PropertyRule& rule, const QString& value, const QString& kept);
    // Sets the property on what the grid shows, as the current edit.
    void set(const PropertyRule& rule, const QString& value);
    void markEditableRows();
    void chooseFile(const PropertyRule& rule, const QString& title, const QString& filter);
    // The address a picked file is stored as; empty (and the user told why)
    // when it could not be brought into the site.
    QString storedPath(const QString& picked);
    QList<PropertyGrid::LinkTarget> sitePages() const;
    void editComboItems(const PropertyRule& rule);
    // The style whose row this is in the view on show, or none.
    const StyleRule* rowStyle(int row) const;
    // The components the grid shows: the group, or the one.
    QList<ControlRef> shownComponents() const;
    // What the style holds on everything the grid shows; empty when unset
    // or when the components differ.
    QString shownStyleValue(const StyleRule& rule) const;
    // Sets the style on what the grid shows unless it is refused (and the
    // refusal reported) or changes nothing; the grid then shows it again.
    void setStyle(const StyleRule& rule, const QString& value);

    PropertyGrid* m_grid;
    PageDocument& m_document;
    Report m_report;
    int m_edit = 0;
};

}  // namespace qingwu::app
