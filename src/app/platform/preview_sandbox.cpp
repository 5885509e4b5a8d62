/*
 * Decides which requests a previewed page may make. PreviewRoom::of gathers three things: the
 * page's canonical folder, the canonical paths of the project's files and the hosts the page text
 * names. previewMayLoad checks each requested URL against that room. PreviewSandbox holds one room
 * under a mutex, replaced whole by setRoom, and blocks and counts every request that
 * previewMayLoad refuses. Until setRoom is called the room is empty, so only data:, blob: and
 * about: requests pass.
 */
#include "platform/preview_sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QWebEngineUrlRequestInfo>

namespace qingwu::app {
namespace {

// The path a file really lies at, links followed; empty when it does not
// exist (a page cannot read a file that is not there).
QString realPath(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Testing against the folder plus '/' keeps "/a/bc" from passing as inside "/a/b". A folder that
// already ends in '/', such as the root, is used as it is.
bool isInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

}  // namespace

QSet<QString> namedHosts(const QByteArray& text) {
    static const QRegularExpression address(QStringLiteral("(?:https?|wss?|ftp)://([^/\\\\\\s\"'<>?#:@]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QSet<QString> hosts;
    const QString page = QString::fromUtf8(text);
    for (auto it = address.globalMatch(page); it.hasNext();) hosts.insert(it.next().captured(1).toLower());
    return hosts;
}

PreviewRoom PreviewRoom::of(const QUrl& page, const QByteArray& text, const QStringList& projectFiles) {
    PreviewRoom room;
    if (page.isLocalFile()) {
        // The folder is canonicalised so links in its path compare equal to the realPath of
        // requested files. A page whose folder does not exist gives the room no folder at all.
        const QString folder = QFileInfo(QFileInfo(page.toLocalFile()).absolutePath()).canonicalFilePath();
        if (!folder.isEmpty()) room.folders << folder;
    }
    for (const QString& file : projectFiles) {
        // Project files that do not exist are left out, since realPath gives them no path.
        if (const QString real = realPath(file); !real.isEmpty()) room.files.insert(real);
    }
    room.hosts = namedHosts(text);
    return room;
}

bool previewMayLoad(const QUrl& url, const PreviewRoom& room) {
    const QString scheme = url.scheme().toLower();
    // The engine's inner schemes carry nothing from outside the page, so they always pass.
    if (scheme == QStringLiteral("data") || scheme == QStringLiteral("blob") || scheme == QStringLiteral("about"))
        return true;
    if (scheme == QStringLiteral("file")) {
        const QString real = realPath(url.toLocalFile());
        // A missing file, or a link whose target is missing, is refused before any comparison.
        if (real.isEmpty()) return false;
        if (room.files.contains(real)) return true;
        for (const QString& folder : room.folders)
            if (isInside(real, folder)) return true;
        return false;
    }
    static const QSet<QString> network = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ws"),
                                          QStringLiteral("wss"), QStringLiteral("ftp")};
    // Only the host is compared; port and path are not. Any scheme not listed, qrc included, falls
    // through to a refusal.
    if (network.contains(scheme)) return room.hosts.contains(url.host().toLower());
    return false;
}

void PreviewSandbox::setRoom(PreviewRoom room) {
    QMutexLocker lock(&m_mutex);
    m_room = std::move(room);
}

int PreviewSandbox::refused() const {
    QMutexLocker lock(&m_mutex);
    return m_refused;
}

void PreviewSandbox::interceptRequest(QWebEngineUrlRequestInfo& info) {
    // The lock is held over both the check and the count, so a setRoom from another thread cannot
    // swap the room halfway through a check.
    QMutexLocker lock(&m_mutex);
    if (previewMayLoad(info.requestUrl(), m_room)) return;
    ++m_refused;
    info.block(true);
}

}  // namespace qingwu::app
