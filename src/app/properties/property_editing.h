#pragma once
// Editing in the property grid: a finished cell edit applies every editable
// row of the view to the page's settings or to the component the grid shows,
// then the component's record is rebuilt through the core; the change is one
// undo step of the document, which announces it, and the design window
// follows. The overlay editors (combo boxes, colour pickers, "添加" labels)
// do the same for their rows.
//
// Rows a view never applies are read-only. A value that would split a record
// ("|", "$kvotrep&", a line break) and a number row that is not a number are
// refused: the cell keeps its previous value and the information pane says why.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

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
    // A cell edit has finished: applies the view's rows and rebuilds the record.
    void endCellEdit();

    // The overlay handlers.
    void onComboTextChosen(PropertyGrid::Overlay which, const QString& text);
    void onColourChosen(PropertyGrid::Overlay which, std::uint32_t colour);
    void onAddLabelClicked(PropertyGrid::Overlay which);

private:
    void asOneStep(const std::function<void()>& apply);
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
