#pragma once
// A page shown in the browser pane may come from anyone (an example, a
// project someone sent). Its scripts still run, but what it can reach is
// kept to what the page itself is made of:
// - files: only those inside the page's own folder, and the pictures and
//   sounds the project names; a link that leads out of the folder (a
//   symbolic link included) reads nothing;
// - the network: only the hosts whose addresses the page's text names
//   (an <img src="http://host/..."> or a script's literal address), so a
//   page cannot send what it read to a host of its script's making;
// - nothing of the program's own (qrc:) and no other scheme but the
//   engine's inner ones (data:, blob:, about:).

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace qingwu::app {

// What one shown page may read.
struct PreviewRoom {
    QStringList folders;  // canonical paths: everything inside may be read
    QSet<QString> files;  // canonical paths of single files
    QSet<QString> hosts;  // lower-case host names

    // The room of a page at `page` (a file, or the base of a page in
    // memory), whose text is `text`, in a project that names `projectFiles`.
    static PreviewRoom of(const QUrl& page, const QByteArray& text, const QStringList& projectFiles);
};

// The hosts whose addresses (scheme://host) a page's text names.
QSet<QString> namedHosts(const QByteArray& text);

// Whether a page in `room` may load `url`.
bool previewMayLoad(const QUrl& url, const PreviewRoom& room);

class PreviewSandbox : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setRoom(PreviewRoom room);
    // How many requests were refused since the pane was made.
    int refused() const;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    mutable QMutex m_mutex;  // the engine may ask from its own thread
    PreviewRoom m_room;
    int m_refused = 0;
};

}  // namespace qingwu::app
