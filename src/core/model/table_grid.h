#pragma once
// The rows and columns of a table as the design window draws them and the
// page states them: the table's box, less its border on each side and one
// spacing more than there are cells, shared equally among the rows (and
// among the columns); where it does not divide, the first ones take the
// odd pixels. Empty cells keep their share, as on the design window.

#include <vector>

namespace qingwu {

struct TableGrid {
    // The outer size of each row's cells (their border included) and of
    // each column's, without the spacing between them.
    std::vector<int> rowHeights;
    std::vector<int> columnWidths;
};

// `length` shared among `parts` parts, the first ones a pixel larger where
// it does not divide; no part below 0.
std::vector<int> shareEqually(int length, int parts);

TableGrid tableGrid(int width, int height, int rows, int columns, int border, int spacing);

}  // namespace qingwu
