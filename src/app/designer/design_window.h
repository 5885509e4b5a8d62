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

    // Places the window and makes its size the one it keeps whenever there
    // is room for it.
    void setPlacement(const QRect& placement);
    QSize wantedSize() const { return m_wantedSize; }
    // Fits the window into area (in the parent's coordinates): its wanted
    // size, made smaller where the area is smaller, so it never covers what
    // lies beside it and grows back when room returns.
    void keepInside(const QRect& area);

signals:
    // The user gave the window a new size with its grip.
    void resizedByUser();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_titleBar;
    QWidget* m_surface;
    StartPage* m_startPage;
    QSizeGrip* m_grip;
    QSize m_wantedSize;
    QSize m_fittedSize;  // the last size keepInside gave, which is not a wish
};

}  // namespace qingwu::app
