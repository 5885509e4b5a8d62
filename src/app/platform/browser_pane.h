#pragma once
// The browser pane that shows a local HTML file. The web engine is heavy to
// start, so its view is made the first time the pane is shown; an address set
// before that is loaded then.

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace qingwu::app {

class PreviewSandbox;

class BrowserPane : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent = nullptr);

    // What a page shown here may read is kept to its own folder, the
    // project's pictures and sounds, and the hosts it names (see
    // preview_sandbox.h).
    void setProjectFiles(const QStringList& files) { m_projectFiles = files; }
    // How many of the pages' requests were refused so far.
    int refusedRequests() const;

    void showFile(const QString& path);
    // A page made in memory (UTF-8), its relative addresses read from
    // `base`; where the pane was scrolled to is kept. False, and nothing
    // shown, for a page larger than the engine takes in memory (2 MB).
    bool showPage(const QByteArray& utf8, const QUrl& base);
    QUrl address() const { return m_address; }
    // The phone view: the page in a screen 390 px wide, laid out as wide as
    // its viewport line says (980 px without one, as phones do) and scaled
    // down to the screen, as a phone shows it.
    void setPhoneView(bool on);
    bool phoneView() const { return m_phone; }
    static constexpr int kPhoneWidth = 390;
    // Null until the pane has been shown once.
    QWebEngineView* view() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createView();
    void load();

    void loadPage();
    void fitToPhone();

    QWebEngineView* m_view = nullptr;
    PreviewSandbox* m_sandbox;
    QStringList m_projectFiles;
    QUrl m_address;
    QByteArray m_page;  // a page in memory waiting for the view, or shown
    QUrl m_pageBase;
    bool m_phone = false;
};

}  // namespace qingwu::app
