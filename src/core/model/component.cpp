/*
 * Gives a table component's ragged grid of cell texts tolerant reads and writes that grow the grid
 * as needed.
 */
#include "model/component.h"

namespace qingwu {

const std::string& Component::cell(int row, int column) const {
    // This is a function-local static so that a missing cell can be returned by reference;
    // negative or past-the-end positions all land here.
    static const std::string kEmpty;
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= cells.size()) return kEmpty;
    const auto& cellsOfRow = cells[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cellsOfRow.size()) return kEmpty;
    return cellsOfRow[static_cast<size_t>(column)];
}

// Negative positions are ignored, and only what is needed grows: setCell(2, 3) on an empty grid
// makes three rows, and only row 2 holds four cells.
void Component::setCell(int row, int column, std::string text) {
    if (row < 0 || column < 0) return;
    if (static_cast<size_t>(row) >= cells.size()) cells.resize(static_cast<size_t>(row) + 1);
    auto& cellsOfRow = cells[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cellsOfRow.size()) cellsOfRow.resize(static_cast<size_t>(column) + 1);
    cellsOfRow[static_cast<size_t>(column)] = std::move(text);
}

}  // namespace qingwu
