/*
 * Builds a non-modal, read-only dialog from a resource path. A path ending in .html is loaded into
 * a QTextBrowser through a qrc URL, and any other path is read as UTF-8 into a read-only plain
 * editor. The constructor stores a closure over whichever widget it made, so text() returns that
 * widget's plain text without knowing which kind it is.
 */
#include "shell/text_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qingwu::app {
namespace {

// A resource that cannot be opened yields an empty string, so the window opens blank instead of
// failing.
QString readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TextWindow::TextWindow(const QString& objectName, const QString& title, QSize size, const QString& resource,
                       QWidget* owner)
    : QDialog(owner) {
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(false);
    resize(size);

    QWidget* box = nullptr;
    // A page (the help with its pictures) is shown as a page; any other
    // text as it stands.
    if (resource.endsWith(QStringLiteral(".html"))) {
        auto* page = new QTextBrowser(this);
        page->setOpenExternalLinks(true);
        page->setSource(QUrl(QStringLiteral("qrc") + resource));
        m_text = [page] { return page->toPlainText(); };
        box = page;
    } else {
        auto* plain = new QPlainTextEdit(this);
        plain->setReadOnly(true);
        plain->setPlainText(readResource(resource));
        m_text = [plain] { return plain->toPlainText(); };
        box = plain;
    }
    box->setObjectName(objectName + QStringLiteral("_编辑框"));
    box->setAccessibleName(title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(box);
}

QString TextWindow::text() const { return m_text(); }

}  // namespace qingwu::app
