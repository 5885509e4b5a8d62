#pragma once
// A window owned by the main window, not modal, that shows a read-only text
// or page: the help window (a page with pictures) and the change-log window.

#include <QDialog>
#include <functional>

namespace qingwu::app {

class TextWindow : public QDialog {
    Q_OBJECT
public:
    TextWindow(const QString& objectName, const QString& title, QSize size, const QString& resource, QWidget* owner);
    QString text() const;

private:
    std::function<QString()> m_text;
};

}  // namespace qingwu::app
