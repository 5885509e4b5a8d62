#pragma once
// The eight resize handles "画板1" to "画板8" that frame the selected
// component: where each stands, which edges it moves and its pointers.

#include <QFrame>
#include <QRect>
#include <array>

namespace qingwu::app {

class SelectionHandles {
public:
    static constexpr int kCount = 8;
    static constexpr int kSize = 8;  // width and height of a handle

    // Creates the handles, hidden, as children of surface.
    explicit SelectionHandles(QWidget* surface);

    QFrame* handle(int number) const { return m_handles[static_cast<size_t>(number - 1)]; }
    // 1 to 8 for one of the handles, 0 for any other object.
    int numberOf(const QObject* object) const;

    // Shows the handles around a component's place (left, top, width and
    // height), each coordinate computed in floating point and truncated
    // toward zero, and lifts them above the components.
    void layoutAround(const QRect& place);
    void hide();
    bool isShown() const;

    // Where handle `number` stands around place.
    static QPoint positionAround(int number, const QRect& place);
    // Which axes the handle follows while dragged.
    static bool followsX(int number);
    static bool followsY(int number);
    static bool movesLeftOrTop(int number);
    static Qt::CursorShape movingCursor(int number);
    static Qt::CursorShape releasedCursor(int number);

    // A handle loses its border while pressed and is sunken after release.
    static void showPressed(QFrame* handle);
    static void showReleased(QFrame* handle);

private:
    std::array<QFrame*, kCount> m_handles{};
};

}  // namespace qingwu::app
