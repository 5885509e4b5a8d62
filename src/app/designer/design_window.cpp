#include "designer/design_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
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

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("窗口_画面"));
    m_surface->setAutoFillBackground(true);
    m_defaultBackground = m_surface->palette().color(m_surface->backgroundRole());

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

    m_grip = new QSizeGrip(this);
    m_grip->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_surface, 1);
    layout->addWidget(m_grip, 0, Qt::AlignBottom | Qt::AlignRight);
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
}

void DesignWindow::keepInside(const QRect& area) {
    if (!m_wantedSize.isValid()) m_wantedSize = size();
    const QSize least = minimumSizeHint();
    const int width = std::max(std::min(m_wantedSize.width(), area.right() - x() + 1), least.width());
    const int height = std::max(std::min(m_wantedSize.height(), area.bottom() - y() + 1), least.height());
    m_fittedSize = QSize(width, height);
    resize(m_fittedSize);
}

void DesignWindow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Any other size than the fitted one is the user's (the resize grip).
    if (event->size() == m_fittedSize) return;
    m_wantedSize = event->size();
    emit resizedByUser();
}

void DesignWindow::showBackground(const QColor& colour, const QString& picturePath) {
    QPalette palette = m_surface->palette();
    const QPixmap picture(picturePathOnDisk(picturePath));
    palette.setBrush(m_surface->backgroundRole(), picture.isNull() ? QBrush(colour) : QBrush(colour, picture));
    m_surface->setPalette(palette);
    m_surface->setAutoFillBackground(true);
}

void DesignWindow::showDefaultBackground() { showBackground(m_defaultBackground, QString()); }

QColor DesignWindow::backgroundColour() const { return m_surface->palette().color(m_surface->backgroundRole()); }

}  // namespace qingwu::app
