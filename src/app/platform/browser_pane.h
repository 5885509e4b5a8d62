#pragma once
// The browser pane that shows a local HTML file. The web engine is heavy to
// start, so its view is made the first time the pane is shown; an address set
// before that is loaded then.

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace qingwu::app {

class BrowserPane : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent = nullptr);

    void showFile(const QString& path);
    QUrl address() const { return m_address; }
    // Null until the pane has been shown once.
    QWebEngineView* view() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createView();
    void load();

    QWebEngineView* m_view = nullptr;
    QUrl m_address;
};

}  // namespace qingwu::app
