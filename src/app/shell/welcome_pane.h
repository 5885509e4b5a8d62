#pragma once
// What the project area shows while no page is open: a way in for someone
// who has not used the program before. A new HTML page, opening a project,
// the examples, and the projects last saved or opened.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace qingwu::app {

class WelcomePane : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePane(QWidget* parent = nullptr);

    // Shows these projects in the recent list, newest first.
    void showRecent(const QStringList& paths);
    QListWidget* recentList() const { return m_recent; }
    QPushButton* newPageButton() const { return m_newPage; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* examplesButton() const { return m_examples; }

signals:
    void newPageChosen();
    void openChosen();
    void examplesChosen();
    void recentChosen(const QString& path);

private:
    QPushButton* m_newPage;
    QPushButton* m_open;
    QPushButton* m_examples;
    QListWidget* m_recent;
};

}  // namespace qingwu::app
