#include "platform/browser_pane.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace qingwu::app {

BrowserPane::BrowserPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void BrowserPane::showFile(const QString& path) {
    m_address = QUrl::fromLocalFile(path);
    if (m_view) m_view->setUrl(m_address);
}

void BrowserPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_view) createView();
}

void BrowserPane::createView() {
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("网页视图"));
    layout()->addWidget(m_view);
    if (!m_address.isEmpty()) m_view->setUrl(m_address);
}

}  // namespace qingwu::app
