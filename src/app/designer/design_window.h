#pragma once
// The design window "窗口": the page being designed, shown as a framed child
// window over the project tabs (a separate top-level window cannot be placed
// reliably by a program under X11 or Wayland). Its client area, the surface,
// carries the start canvas of a new page and the placed components; the
// window refuses to close and carries the popup menu "组件操作".

#include <QFrame>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QSizeGrip;

namespace qingwu::app {

class StartPage;

class DesignWindow : public QFrame {
    Q_OBJECT
public:
    explicit DesignWindow(QWidget* parent);

    StartPage* startPage() const { return m_startPage; }
    QWidget* surface() const { return m_surface; }

    // The page's background on the surface: its colour, with the picture
    // tiled over it when the file can be read. The colour stays readable
    // under a picture, so the window's properties never see it as black.
    void showBackground(const QColor& colour, const QString& picturePath);
    // Dots every `size` pixels over the background colour; 0: none.
    void showGridDots(int size);
    QColor backgroundColour() const;
    // The background a new design window has.
    void showDefaultBackground();

    // The popup menu "组件操作" and its six commands, in menu order: 复制组件,
    // 粘贴组件, 删除组件, 锁住组件, 解锁组件, 粘贴外部文本.
    static constexpr int kOperationCount = 6;
    QMenu* operationsMenu() const { return m_operations; }
    QAction* operation(int index) const { return m_operationActions[static_cast<size_t>(index)]; }

    // "排列": aligning, spacing, sizing and stacking the selected
    // components, in the right-click menu and in 编辑.
    enum class Arrange {
        AlignLeft, AlignCentre, AlignRight, AlignTop, AlignMiddle, AlignBottom,
        DistributeAcross, DistributeDown, SameWidth, SameHeight, SameSize,
        ToFront, ToBack, Forward, Backward,
    };
    static constexpr int kArrangeCount = 15;
    QMenu* arrangeMenu() const { return m_arrange; }
    // "隐藏于手机", a check item after 排列: the selected components are not
    // shown on phones.
    QAction* hideOnPhoneAction() const { return m_hideOnPhone; }
    QAction* arrangeAction(Arrange which) const { return m_arrangeActions[static_cast<size_t>(which)]; }

    // From the window's outer top-left corner to the surface's.
    QPoint clientOffset() const;
    // The surface's size for a window of `windowSize` (the page's settings
    // keep the window's outer size; components are placed in its client
    // area): that size less the title bar and the frame.
    QSize surfaceSizeFor(QSize windowSize) const;

    void setTitle(const QString& title);
    QString title() const;
    // A fixed frame has no resize grip.
    void setResizable(bool resizable);
    bool isResizable() const;

    // Places the window and makes its size the one it keeps whenever there
    // is room for it.
    void setPlacement(const QRect& placement);
    QSize wantedSize() const { return m_wantedSize; }
    // The surface's size whatever the window's (the phone view's page, a
    // phone wide); an invalid size: the window's again.
    void fixSurfaceSize(QSize size);
    // Fits the window into area (in the parent's coordinates): its wanted
    // size, made smaller where the area is smaller, so it never covers what
    // lies beside it and grows back when room returns.
    void keepInside(const QRect& area);

signals:
    // The user gave the window a new size with its grip.
    void resizedByUser();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The design window stands for the page for the whole run: it never closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void sizeSurface();

    QLabel* m_titleBar;
    QScrollArea* m_scroll;
    QWidget* m_surface;
    StartPage* m_startPage;
    QSizeGrip* m_grip;
    void buildArrangeMenu();

    QMenu* m_operations;
    std::array<QAction*, kOperationCount> m_operationActions{};
    QMenu* m_arrange;
    std::array<QAction*, kArrangeCount> m_arrangeActions{};
    QAction* m_hideOnPhone = nullptr;
    QSize m_wantedSize;
    QSize m_fixedSurface;  // the surface's size while fixed
    QSize m_fittedSize;  // the last size keepInside gave, which is not a wish
    QColor m_defaultBackground;
    QColor m_colour = Qt::white;
    QString m_picturePath;
    int m_gridDots = 0;
};

}  // namespace qingwu::app
