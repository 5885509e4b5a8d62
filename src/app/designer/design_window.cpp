#include "designer/design_window.h"

#include <QLabel>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "shell/start_page.h"

namespace qingwu::app {

DesignWindow::DesignWindow(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("窗口"));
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

    m_startPage = new StartPage(m_surface);
    m_startPage->move(0, 0);

    m_grip = new QSizeGrip(this);
    m_grip->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_surface, 1);
    layout->addWidget(m_grip, 0, Qt::AlignBottom | Qt::AlignRight);
}

void DesignWindow::setTitle(const QString& title) { m_titleBar->setText(title); }

QString DesignWindow::title() const { return m_titleBar->text(); }

void DesignWindow::setResizable(bool resizable) { m_grip->setVisible(resizable); }

bool DesignWindow::isResizable() const { return !m_grip->isHidden(); }

void DesignWindow::keepInside(const QRect& area) {
    QRect box = geometry();
    box.setWidth(std::max(std::min(box.width(), area.right() - box.left() + 1), minimumSizeHint().width()));
    box.setHeight(std::max(std::min(box.height(), area.bottom() - box.top() + 1), minimumSizeHint().height()));
    setGeometry(box);
}

}  // namespace qingwu::app
