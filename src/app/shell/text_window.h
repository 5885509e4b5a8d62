#pragma once
// A window owned by the main window, not modal, that shows a read-only text:
// the help window and the change-log window.

#include <QDialog>

namespace qingwu::app {

class TextWindow : public QDialog {
    Q_OBJECT
public:
    TextWindow(const QString& objectName, const QString& title, QSize size, const QString& resource, QWidget* owner);
    QString text() const;
};

}  // namespace qingwu::app
