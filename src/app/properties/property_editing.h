#pragma once
// Editing in the property grid: a finished cell edit applies every editable
// row of the view to the page's settings or to the component the grid shows,
// then the component's record is rebuilt through the core; the change is one
// undo step of the document, which announces it, and the design window
// follows. The overlay editors (combo boxes, colour pickers, "添加" labels)
// do the same for their rows.
//
// With several components selected the grid shows their group view, and an
// edit sets the one property of the edited row (or of the overlay used) on
// each of them, every other property keeping each component's own value;
// each record is rebuilt as a single edit rebuilds it, and the whole is one
// undo step. A locked component takes every row, its place included, as it
// does when it is shown alone: locking keeps a component from the mouse and
// the arrow keys, not from values typed on purpose.
//
// Rows a view never applies are read-only, and so are a group view's rows
// that not every selected kind has. A value that would split a record
// ("|", "$kvotrep&", a line break) and a number row that is not a number are
// refused: the cell keeps its previous value and the information pane says why.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/record_rebuild.h"
#include "properties/property_grid.h"

namespace qingwu::app {

class PageDocument;

class PropertyEditing : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString& line)>;

    // The grid and the document must outlive this. An edit changes the
    // document's page as one undo step; the design window follows the
    // document. report writes a line to the information pane.
    PropertyEditing(PropertyGrid* grid, PageDocument& document, Report report, QObject* parent = nullptr);

    // A cell of the row is about to be edited: its value is remembered, so a
    // refused edit can say what was kept.
    void beginCellEdit(int row);
    // Whether the text may become the row's value; a refusal is reported.
    bool acceptCellValue(int row, const QString& text);
    // A cell edit of the row has finished: applies the view's rows and
    // rebuilds the record, or sets the row's property on every component of
    // a group view.
    void endCellEdit(int row);

    // The overlay handlers.
    void onComboTextChosen(PropertyGrid::Overlay which, const QString& text);
    void onColourChosen(PropertyGrid::Overlay which, std::uint32_t colour);
    void onAddLabelClicked(PropertyGrid::Overlay which);

private:
    // What an edit of a group gives its property: typed text, a combo box's
    // choice or a colour taken from a picker.
    struct GroupValue {
        std::optional<QString> text;
        std::optional<QString> choice;
        std::optional<std::uint32_t> colour;
        static GroupValue typed(const QString& text) { return {text, std::nullopt, std::nullopt}; }
        static GroupValue chosen(const QString& text) { return {std::nullopt, text, std::nullopt}; }
        static GroupValue picked(std::uint32_t colour) { return {std::nullopt, std::nullopt, colour}; }
    };

    void asOneStep(const std::function<void()>& apply);
    // Sets the property of the row on every component of the group view, as
    // one undo step.
    void setOnGroup(int row, const GroupValue& value);
    // The kinds of the components the grid shows.
    std::vector<ComponentKind> shownKinds() const;
    // The page changed: what a group view's members share may be other now.
    void followGroup();
    // Rebuilds the record of the component the grid shows from the grid, the
    // component and the overlays.
    // `pickedRow`: the colour row whose picker was just used, if any.
    void rebuildShownRecord(int pickedRow = 0);
    void applyComboText(PropertyGrid::Overlay which, const QString& text);
    void applyColour(PropertyGrid::Overlay which, std::uint32_t colour);
    void applyAddLabel(PropertyGrid::Overlay which);
    // The view on show, or nothing when no view is.
    std::optional<ViewKind> shownView() const;
    void markEditableRows();
    ViewRows readRows() const;
    OverlayValues readOverlays() const;
    QString rowText(int row) const;
    QString rowName(int row) const;
    void setRow(int row, const QString& value);
    bool refusesValue(int row, const QString& value);
    void applyWindowRows();
    void applyComponentRows(ComponentKind kind);
    void showTypedColours(ComponentKind kind);
    void chooseWindowPicture();
    void choosePath(int row, const QString& title);
    void editComboItems();
    void setWindowColour(std::uint32_t colour);

    PropertyGrid* m_grid;
    PageDocument& m_document;
    Report m_report;
    QString m_valueBeforeEdit;
};

}  // namespace qingwu::app
