#include "shell/text_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qingwu::app {
namespace {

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

    auto* box = new QPlainTextEdit(this);
    box->setObjectName(objectName + QStringLiteral("_编辑框"));
    box->setAccessibleName(title);
    box->setReadOnly(true);
    box->setPlainText(readResource(resource));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(box);
}

QString TextWindow::text() const { return findChild<QPlainTextEdit*>()->toPlainText(); }

}  // namespace qingwu::app
