#include "platform/browser_pane.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>

#include <algorithm>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/preview_sandbox.h"

namespace qingwu::app {

BrowserPane::BrowserPane(QWidget* parent) : QWidget(parent), m_sandbox(new PreviewSandbox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

int BrowserPane::refusedRequests() const { return m_sandbox->refused(); }

void BrowserPane::setPhoneView(bool on) {
    m_phone = on;
    if (!m_view) return;
    if (on) {
        m_view->setFixedWidth(kPhoneWidth);
        fitToPhone();
    } else {
        m_view->setMinimumWidth(0);
        m_view->setMaximumWidth(QWIDGETSIZE_MAX);
        m_view->setZoomFactor(1.0);
    }
}

// A phone lays the page out as wide as its viewport line asks (a number of
// pixels, or the screen's width) and 980 px wide without one, then scales
// that width to its screen.
void BrowserPane::fitToPhone() {
    if (!m_phone || !m_view) return;
    const QString script = QStringLiteral(
        "(() => { const m = document.querySelector('meta[name=viewport]');"
        " const w = m && /width\\s*=\\s*([0-9]+|device-width)/i.exec(m.content);"
        " return !w ? 980 : w[1].toLowerCase() === 'device-width' ? %1 : parseInt(w[1]); })()")
                               .arg(kPhoneWidth);
    m_view->page()->runJavaScript(script, [view = QPointer<QWebEngineView>(m_view), this](const QVariant& width) {
        if (!view || !m_phone) return;
        const double layoutWidth = std::max(1, width.toInt());
        // The engine zooms between a quarter and five times.
        view->setZoomFactor(std::clamp(kPhoneWidth / layoutWidth, 0.25, 5.0));
    });
}

void BrowserPane::showFile(const QString& path) {
    m_page.clear();
    m_address = QUrl::fromLocalFile(path);
    if (m_view) load();
}

// The engine takes at most 2 MB handed over.
constexpr qsizetype kLargestPageInMemory = 2 * 1000 * 1000 - 1000;

bool BrowserPane::showPage(const QByteArray& utf8, const QUrl& base) {
    if (utf8.size() > kLargestPageInMemory) return false;
    m_address = QUrl();
    m_page = utf8;
    m_pageBase = base;
    if (m_view) loadPage();
    return true;
}

// The page says it is UTF-8 at the transport level, which outranks what
// its META says. The scroll position is put back once the new page has
// loaded.
void BrowserPane::loadPage() {
    const QPointF scrolled = m_view->page()->scrollPosition();
    auto* once = new QObject(this);
    connect(m_view, &QWebEngineView::loadFinished, once, [this, scrolled, once] {
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2);").arg(scrolled.x()).arg(scrolled.y()));
        once->deleteLater();
    });
    m_sandbox->setRoom(PreviewRoom::of(m_pageBase, m_page, m_projectFiles));
    m_view->setContent(m_page, QStringLiteral("text/html;charset=UTF-8"), m_pageBase);
}

// A page that names its encoding (every page compiled now does: GB18030,
// or UTF-8 for the standard page) is loaded by its address (read afresh
// each time) and read as it says. One that names none is GB18030 like everything the program writes,
// but the engine guesses the encoding of such a file from its bytes and gets
// short Chinese pages wrong (it reads them as Korean); so it is handed over
// with its encoding stated, and its own address as the base for the
// pictures it uses. The engine takes at most 2 MB that way; a larger page
// is loaded by address.
void BrowserPane::load() {
    constexpr qint64 kLargestHandedOver = 2 * 1000 * 1000;
    // A page is read for the hosts it names up to this size; a larger one
    // reaches no host.
    constexpr qint64 kLargestRead = 64 * 1000 * 1000;
    // Browsers look for the declaration in the page's first 1024 bytes.
    constexpr qint64 kDeclarationWindow = 1024;
    QFile file(m_address.toLocalFile());
    const bool read = file.size() < kLargestRead && file.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    m_sandbox->setRoom(PreviewRoom::of(m_address, bytes, m_projectFiles));
    const bool readable = read && bytes.size() < kLargestHandedOver;
    const bool namesEncoding = bytes.left(kDeclarationWindow).toLower().contains("charset");
    if (readable && !namesEncoding) {
        m_view->setContent(bytes, QStringLiteral("text/html;charset=GB18030"), m_address);
    } else {
        m_view->setUrl(m_address);
    }
}

void BrowserPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_view) createView();
}

void BrowserPane::createView() {
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("网页视图"));
    m_view->page()->setUrlRequestInterceptor(m_sandbox);
    // Compiled pages are written in GB18030 (GBK) and may not name their
    // encoding; a page that does name one keeps it.
    m_view->settings()->setDefaultTextEncoding(QStringLiteral("GB18030"));
    // Centred with room at both sides, which the phone view shows.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addStretch(0);
    row->addWidget(m_view, 1);
    row->addStretch(0);
    connect(m_view, &QWebEngineView::loadFinished, this, [this] { fitToPhone(); });
    setPhoneView(m_phone);
    if (!m_address.isEmpty()) load();
    else if (!m_page.isEmpty()) loadPage();
}

}  // namespace qingwu::app
