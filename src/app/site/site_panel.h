#pragma once
// The 网站 panel: the pages of the open page's site in the site's order,
// the home page marked, the open page in bold, and the buttons and the
// context menu of what can be done to a page. It only shows the site and
// says what the user asked; the window runs the site's commands.
//
// Keys on the list: Enter opens the page (as a double-click does), F2
// renames, Delete deletes, Alt+Up and Alt+Down move it in the order; a
// page dragged to another place moves there.

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolButton;

namespace qingwu::app {

class SitePanel : public QWidget {
    Q_OBJECT
public:
    explicit SitePanel(QWidget* parent = nullptr);

    // The site of `folder` read afresh, `openPage` marked as open. An empty
    // folder is no site: `hasPage` says whether a page is open at all (a new
    // page saved nowhere) to choose the hint shown instead.
    void showSite(const QString& folder, const QString& openPage, bool hasPage);
    // The example projects "新建" offers to start a page from.
    void setExamples(const QStringList& projectPaths);
    // Makes the page the selected one (after an operation on it).
    void selectPage(const QString& page);

    QString selectedPage() const;
    // The page names as listed, in order.
    QStringList pages() const;
    QListWidget* list() const { return m_list; }

signals:
    void openAsked(const QString& page);
    // A new page, blank (an empty path) or from the example project.
    void newAsked(const QString& examplePath);
    void renameAsked(const QString& page);
    void copyAsked(const QString& page);
    void deleteAsked(const QString& page);
    void homeAsked(const QString& page);
    // The page moved one place up (-1) or down (+1).
    void moveAsked(const QString& page, int by);
    // The pages were dragged into this order.
    void orderAsked(const QStringList& pages);
    void publishAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& text, const QString& description, const char* name);
    QMenu* buildPageMenu();
    void buildNewMenu();
    void onItemActivated(QListWidgetItem* item);
    void onRowsMoved();
    void showButtonStates();
    void showContextMenu(const QPoint& at);
    // Runs `ask` with the selected page, when one is selected.
    void withSelected(void (SitePanel::*ask)(const QString&));

    QLabel* m_place = nullptr;
    QListWidget* m_list = nullptr;
    QToolButton* m_new = nullptr;
    QMenu* m_newMenu = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_home = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_publish = nullptr;
    QStringList m_examples;
    QString m_folder;
    bool m_showing = false;  // the list is being filled: its moves are not the user's
};

}  // namespace qingwu::app
