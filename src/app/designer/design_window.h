#pragma once
// The design window "窗口": the page being designed, shown as a framed child
// window over the project tabs (a separate top-level window cannot be placed
// reliably by a program under X11 or Wayland). It carries the start canvas of
// a new page; the placed components come with the design surface.

#include <QFrame>

class QLabel;
class QSizeGrip;

namespace qingwu::app {

class StartPage;

class DesignWindow : public QFrame {
    Q_OBJECT
public:
    explicit DesignWindow(QWidget* parent);

    StartPage* startPage() const { return m_startPage; }
    QWidget* surface() const { return m_surface; }

    void setTitle(const QString& title);
    QString title() const;
    // A fixed frame has no resize grip.
    void setResizable(bool resizable);
    bool isResizable() const;

    // Shrinks the window, when needed, to stay inside area (in the parent's
    // coordinates), so it never covers what lies beside it.
    void keepInside(const QRect& area);

private:
    QLabel* m_titleBar;
    QWidget* m_surface;
    StartPage* m_startPage;
    QSizeGrip* m_grip;
};

}  // namespace qingwu::app
