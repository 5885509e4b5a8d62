#include "platform/browser_pane.h"

#include <QVBoxLayout>
#include <QWebEngineSettings>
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
    // Compiled pages are written in GB18030 (GBK) and may not name their
    // encoding; a page that does name one keeps it.
    m_view->settings()->setDefaultTextEncoding(QStringLiteral("GB18030"));
    layout()->addWidget(m_view);
    if (!m_address.isEmpty()) m_view->setUrl(m_address);
}

}  // namespace qingwu::app
