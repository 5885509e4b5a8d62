/*
 * Builds the eight handle frames as hidden children of the surface and places them around a
 * component's rectangle from one table of offsets and fractions per handle, which also says which
 * axes each handle follows and which cursors it shows. layoutAround moves, shows and raises all
 * eight; hide hides them all. Handle numbers run 1 to 8 and index the table and the frame array at
 * number - 1.
 */
#include "designer/selection_handles.h"

namespace qingwu::app {
namespace {

// An offset of -8 puts the 8-pixel handle wholly outside the left or top edge; -4 with a fraction
// of 0.5 centres it on that side's midline.
struct HandleRow {
    double leftOfL, leftOfW;  // left  = L + leftOfL + W * leftOfW
    double topOfT, topOfH;    // top   = T + topOfT + H * topOfH
    bool followsX, followsY;
    Qt::CursorShape moving, released;
};

// Handles 1 to 8: top-left, top, top-right, right, bottom-right, bottom,
// bottom-left, left.
constexpr std::array<HandleRow, SelectionHandles::kCount> kRows{{
    {-8, 0, -8, 0, true, true, Qt::SizeFDiagCursor, Qt::SizeFDiagCursor},
    {-4, 0.5, -8, 0, false, true, Qt::SizeVerCursor, Qt::ArrowCursor},
    {0, 1, -8, 0, true, true, Qt::SizeBDiagCursor, Qt::ArrowCursor},
    {0, 1, -4, 0.5, true, false, Qt::SizeHorCursor, Qt::ArrowCursor},
    {0, 1, 0, 1, true, true, Qt::SizeFDiagCursor, Qt::SizeFDiagCursor},
    {-4, 0.5, 0, 1, false, true, Qt::SizeVerCursor, Qt::SizeVerCursor},
    {-8, 0, 0, 1, true, true, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor},
    {-8, 0, -4, 0.5, true, false, Qt::SizeHorCursor, Qt::ArrowCursor},
}};

// Handle 1 is row kRows[0].
const HandleRow& row(int number) { return kRows[static_cast<size_t>(number - 1)]; }

}  // namespace

// Each handle gets its number in its name, a dark fill, the released (sunken) border and its
// moving cursor, then stays hidden until layoutAround.
SelectionHandles::SelectionHandles(QWidget* surface) {
    for (int number = 1; number <= kCount; ++number) {
        auto* handle = new QFrame(surface);
        const QString name = QStringLiteral("画板%1").arg(number);
        handle->setObjectName(name);
        handle->setAccessibleName(name);
        handle->setFixedSize(kSize, kSize);
        handle->setAutoFillBackground(true);
        QPalette palette = handle->palette();
        palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        handle->setPalette(palette);
        handle->setLineWidth(1);
        showReleased(handle);
        handle->setCursor(row(number).moving);
        handle->hide();
        m_handles[static_cast<size_t>(number - 1)] = handle;
    }
}

// 0 means the object is none of the eight frames.
int SelectionHandles::numberOf(const QObject* object) const {
    for (int number = 1; number <= kCount; ++number) {
        if (handle(number) == object) return number;
    }
    return 0;
}

// Example, place (10, 20, 100, 50), handle 2: left = 10 - 4 + 50 = 56, top = 20 - 8 = 12; handle
// 5: (110, 70), just past the bottom-right corner.
QPoint SelectionHandles::positionAround(int number, const QRect& place) {
    const HandleRow& r = row(number);
    // Truncation toward zero, so a half pixel left of 0 gives 0, not -1.
    const double left = place.x() + r.leftOfL + place.width() * r.leftOfW;
    const double top = place.y() + r.topOfT + place.height() * r.topOfH;
    return {static_cast<int>(left), static_cast<int>(top)};
}

void SelectionHandles::layoutAround(const QRect& place) {
    for (int number = 1; number <= kCount; ++number) {
        QFrame* h = handle(number);
        h->move(positionAround(number, place));
        h->show();
        // Raising keeps each handle above its sibling widgets, so a component never covers it.
        h->raise();
    }
}

void SelectionHandles::hide() {
    for (QFrame* h : m_handles) h->hide();
}

// Only handle 1 is checked, since layoutAround and hide always show or hide all eight together.
bool SelectionHandles::isShown() const { return !m_handles[0]->isHidden(); }

bool SelectionHandles::followsX(int number) { return row(number).followsX; }
bool SelectionHandles::followsY(int number) { return row(number).followsY; }
bool SelectionHandles::movesLeftOrTop(int number) {
    // Handles 1, 2 and 3 move the top edge, and 1, 7 and 8 the left; 4, 5 and 6 move only the
    // right or bottom edge.
    return number == 1 || number == 2 || number == 3 || number == 7 || number == 8;
}
Qt::CursorShape SelectionHandles::movingCursor(int number) { return row(number).moving; }
Qt::CursorShape SelectionHandles::releasedCursor(int number) { return row(number).released; }

void SelectionHandles::showPressed(QFrame* handle) { handle->setFrameStyle(QFrame::NoFrame); }
void SelectionHandles::showReleased(QFrame* handle) { handle->setFrameStyle(QFrame::Panel | QFrame::Sunken); }

}  // namespace qingwu::app
