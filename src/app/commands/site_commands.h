#pragma once
// The site of the page: the folder its project is saved in, with the other
// pages there. New, renamed, copied and deleted pages, the home page and
// the order are changed on disk by the core; the page open in the window is
// changed through its document, so its unsaved work stays and a rename of
// its links is one undo step. "发布" writes the whole site into a folder on
// a worker thread, so a big site does not freeze the window.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

namespace qingwu {
struct SiteChange;
}

namespace qingwu::app {

class PageShell;
class ProjectCommands;

class SiteCommands : public QObject {
    Q_OBJECT
public:
    SiteCommands(PageShell& window, ProjectCommands& projects);
    ~SiteCommands() override;

    // The folder of the open page's project (ending in "/"), empty while the
    // page is saved nowhere: such a page has no site yet.
    QString siteFolder() const;
    // The open page's name in its site, empty when it has no site.
    QString openPageName() const;

    // Each asks what it needs (a name, a confirmation), tells the user why
    // when the site refused, and shows the site afresh. They return the
    // page to show selected, empty when nothing was done.
    QString newPageAsked(const QString& examplePath = {});
    QString renamePageAsked(const QString& page);
    QString copyPageAsked(const QString& page);
    bool deletePageAsked(const QString& page);

    // The work of those, with the names given.
    QString newPage(const QString& name, const QString& examplePath = {});
    QString renamePage(const QString& from, const QString& to);
    QString copyPage(const QString& from, const QString& to);
    bool setHome(const QString& page);
    // The pages in this order (all of the site's, rearranged).
    bool setOrder(const QStringList& pages);
    // The page one place up (by -1) or down (by +1) in the order.
    bool movePage(const QString& page, int by);
    // Opens the page on the design window as "打开" does (the unsaved-work
    // question first). True when it is the open page afterwards.
    bool openPage(const QString& page);

    // "发布": the open page saved first when the user wants, an output folder
    // asked for, then the site published on a worker thread; the problems go
    // to the information pane one per line and a message sums it up.
    void publish();
    bool isPublishing() const { return m_publishing != nullptr; }

signals:
    // A publish finished (written or refused) and its result was shown.
    void publishFinished();

private:
    struct Publishing;
    // A page name typed by the user: asked (again after an invalid name),
    // trimmed; empty when cancelled.
    QString askPageName(const QString& prompt, const QString& initial);
    // The open page's own links to `from` follow it to `to`, through its
    // document: one undo step.
    void followLinksInOpenPage(const QString& from, const QString& to);
    // When the page has work no file holds: Yes saves it, No goes on with
    // the file as saved, Cancel stops. Whether to go on.
    bool offerSave(const QString& why);
    // The folder to publish into, asked for; empty when the user cancelled.
    QString publishFolder();
    void showPublished();
    bool refused(const std::string& error);
    // What the site did not manage of a change that was made, in the information pane.
    void reportWarnings(const SiteChange& change);

    PageShell& m_window;
    ProjectCommands& m_projects;
    std::unique_ptr<Publishing> m_publishing;
};

}  // namespace qingwu::app
