#include "designer/design_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QKeySequence>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "document/page_folder.h"
#include "designer/start_page.h"

namespace qingwu::app {

DesignWindow::DesignWindow(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("窗口"));
    // A sub-window, so that its resize grip resizes it and not the main window.
    setWindowFlags(Qt::SubWindow);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    m_titleBar = new QLabel(QStringLiteral("窗口"), this);
    m_titleBar->setObjectName(QStringLiteral("窗口_标题"));
    m_titleBar->setAutoFillBackground(true);
    m_titleBar->setBackgroundRole(QPalette::Highlight);
    m_titleBar->setForegroundRole(QPalette::HighlightedText);
    m_titleBar->setContentsMargins(6, 3, 6, 3);

    // The surface is as large as the page; when the window is shown smaller
    // than the page (a small screen), the part beyond can be scrolled to.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("窗口_滚动区"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_surface = new QWidget;
    m_surface->setObjectName(QStringLiteral("窗口_画面"));
    m_surface->setAutoFillBackground(true);
    // A page without a colour of its own shows white in a browser.
    m_defaultBackground = Qt::white;
    showDefaultBackground();

    m_startPage = new StartPage(m_surface);
    m_startPage->move(0, 0);

    m_operations = new QMenu(this);
    m_operations->setObjectName(QStringLiteral("组件操作"));
    const std::array<QString, kOperationCount> captions{
        QStringLiteral("复制组件"), QStringLiteral("粘贴组件"), QStringLiteral("删除组件"),
        QStringLiteral("锁住组件"), QStringLiteral("解锁组件"), QStringLiteral("粘贴外部文本"),
    };
    for (int i = 0; i < kOperationCount; ++i) {
        m_operationActions[static_cast<size_t>(i)] = m_operations->addAction(captions[static_cast<size_t>(i)]);
    }

    buildArrangeMenu();

    m_grip = new QSizeGrip(this);
    m_grip->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    m_scroll->setWidget(m_surface);
    layout->addWidget(m_scroll, 1);
    // The room around the scroll area changes with the grip too, not only
    // with the window's size.
    m_scroll->installEventFilter(this);
    layout->addWidget(m_grip, 0, Qt::AlignBottom | Qt::AlignRight);
}

// Each item's caption, shortcut and tooltip; a line goes before the
// distributing, sizing and stacking groups.
void DesignWindow::buildArrangeMenu() {
    struct Item {
        const char* caption;
        QKeyCombination keys;
        bool lineBefore;
    };
    static const std::array<Item, kArrangeCount> kItems{{
        {"左对齐", Qt::CTRL | Qt::ALT | Qt::Key_Left, false},
        {"水平居中", Qt::CTRL | Qt::ALT | Qt::Key_H, false},
        {"右对齐", Qt::CTRL | Qt::ALT | Qt::Key_Right, false},
        {"顶端对齐", Qt::CTRL | Qt::ALT | Qt::Key_Up, false},
        {"垂直居中", Qt::CTRL | Qt::ALT | Qt::Key_V, false},
        {"底端对齐", Qt::CTRL | Qt::ALT | Qt::Key_Down, false},
        {"水平均匀分布", Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_H, true},
        {"垂直均匀分布", Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_V, false},
        {"相同宽度", Qt::CTRL | Qt::ALT | Qt::Key_W, true},
        {"相同高度", Qt::CTRL | Qt::ALT | Qt::Key_E, false},
        {"相同大小", Qt::CTRL | Qt::ALT | Qt::Key_S, false},
        {"移到最前", Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight, true},
        {"移到最后", Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft, false},
        {"上移一层", Qt::CTRL | Qt::Key_BracketRight, false},
        {"下移一层", Qt::CTRL | Qt::Key_BracketLeft, false},
    }};
    m_arrange = new QMenu(QStringLiteral("排列"), this);
    m_arrange->setObjectName(QStringLiteral("排列"));
    for (size_t i = 0; i < kItems.size(); ++i) {
        const Item& item = kItems[i];
        if (item.lineBefore) m_arrange->addSeparator();
        QAction* action = m_arrange->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.caption));
        QString tip = QString::fromUtf8(item.caption);
        action->setShortcut(QKeySequence(item.keys));
        // The keys act wherever the focus is inside the design window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        tip += QStringLiteral("(%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
        action->setToolTip(tip);
        m_arrangeActions[i] = action;
    }
    m_operations->addSeparator();
    m_operations->addMenu(m_arrange);
    m_operations->addSeparator();
    m_hideOnPhone = m_operations->addAction(QStringLiteral("隐藏于手机"));
    m_hideOnPhone->setObjectName(QStringLiteral("隐藏于手机"));
    m_hideOnPhone->setCheckable(true);
    m_hideOnPhone->setToolTip(QStringLiteral("手机上不显示所选组件，电脑上照常显示"));
}

QPoint DesignWindow::clientOffset() const { return m_surface->mapTo(this, QPoint(0, 0)); }

void DesignWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void DesignWindow::setTitle(const QString& title) { m_titleBar->setText(title); }

QString DesignWindow::title() const { return m_titleBar->text(); }

void DesignWindow::setResizable(bool resizable) { m_grip->setVisible(resizable); }

bool DesignWindow::isResizable() const { return !m_grip->isHidden(); }

void DesignWindow::setPlacement(const QRect& placement) {
    m_wantedSize = placement.size();
    setGeometry(placement);
    sizeSurface();
}

void DesignWindow::keepInside(const QRect& area) {
    if (!m_wantedSize.isValid()) m_wantedSize = size();
    const QSize least = minimumSizeHint();
    const int width = std::max(std::min(m_wantedSize.width(), area.right() - x() + 1), least.width());
    const int height = std::max(std::min(m_wantedSize.height(), area.bottom() - y() + 1), least.height());
    m_fittedSize = QSize(width, height);
    resize(m_fittedSize);
}

// The page's own size for the surface: what the window would give it at the
// size the page wants, whatever size the window is shown at.
void DesignWindow::sizeSurface() {
    if (m_fixedSurface.isValid()) {
        m_surface->resize(m_fixedSurface);
        return;
    }
    m_surface->resize(surfaceSizeFor(m_wantedSize.isValid() ? m_wantedSize : size()));
}

void DesignWindow::fixSurfaceSize(QSize size) {
    m_fixedSurface = size;
    sizeSurface();
}

QSize DesignWindow::surfaceSizeFor(QSize windowSize) const {
    const QSize chrome = size() - m_scroll->size();
    return windowSize - chrome;
}

bool DesignWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll && event->type() == QEvent::Resize) sizeSurface();
    return QFrame::eventFilter(watched, event);
}

void DesignWindow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Any other size than the fitted one is the user's (the resize grip).
    const bool byUser = event->size() != m_fittedSize;
    if (byUser) m_wantedSize = event->size();
    sizeSurface();
    if (byUser) emit resizedByUser();
}

void DesignWindow::showGridDots(int size) {
    m_gridDots = size > 1 ? size : 0;
    showBackground(m_colour, m_picturePath);
}

void DesignWindow::showBackground(const QColor& colour, const QString& picturePath) {
    m_colour = colour;
    m_picturePath = picturePath;
    QPalette palette = m_surface->palette();
    QPixmap picture(picturePathOnDisk(picturePath));
    // The grid's dots go over the page's colour (or its picture's first
    // tile) and do not reach the page itself.
    if (m_gridDots > 0 && picture.isNull()) {
        picture = QPixmap(m_gridDots, m_gridDots);
        picture.fill(colour);
    }
    if (m_gridDots > 0 && picture.width() % m_gridDots == 0 && picture.height() % m_gridDots == 0) {
        QPainter painter(&picture);
        painter.setPen(colour.lightness() > 128 ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x70, 0x70, 0x70));
        for (int y = 0; y < picture.height(); y += m_gridDots)
            for (int x = 0; x < picture.width(); x += m_gridDots) painter.drawPoint(x, y);
    }
    palette.setBrush(m_surface->backgroundRole(), picture.isNull() ? QBrush(colour) : QBrush(colour, picture));
    m_surface->setPalette(palette);
    m_surface->setAutoFillBackground(true);
}

void DesignWindow::showDefaultBackground() { showBackground(m_defaultBackground, QString()); }

QColor DesignWindow::backgroundColour() const { return m_surface->palette().color(m_surface->backgroundRole()); }

}  // namespace qingwu::app
