#include "model/table_grid.h"

#include <algorithm>

namespace qingwu {

std::vector<int> shareEqually(int length, int parts) {
    if (parts <= 0) return {};
    length = std::max(length, 0);
    std::vector<int> shares(static_cast<size_t>(parts), length / parts);
    for (int i = 0; i < length % parts; ++i) ++shares[static_cast<size_t>(i)];
    return shares;
}

namespace {

// One way across the table: each cell's share of the inside (its spacing
// before it included), less that spacing.
std::vector<int> cellSizes(int outer, int cells, int border, int spacing) {
    std::vector<int> sizes = shareEqually(outer - 2 * border - spacing, cells);
    for (int& size : sizes) size = std::max(size - spacing, 0);
    return sizes;
}

}  // namespace

TableGrid tableGrid(int width, int height, int rows, int columns, int border, int spacing) {
    border = std::max(border, 0);
    spacing = std::max(spacing, 0);
    return {cellSizes(height, rows, border, spacing), cellSizes(width, columns, border, spacing)};
}

}  // namespace qingwu
