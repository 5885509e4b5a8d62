/*
 * Carries out the site pane's page operations (new, rename, copy, delete, home page, order, open)
 * in the folder of the project file on show, leaving the file work to the core site functions and
 * telling their warnings or errors in the shell. Renaming the page being edited also follows its
 * links in memory, in its components and its code, as one history step, and moves its save place
 * to the new name. Publishing runs publishSite on a QThread; the single Publishing record in
 * m_publishing blocks a second publish until showPublished, reached through the thread's finished
 * signal, takes it back and reports.
 */
#include "commands/site_commands.h"

#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <map>
#include <set>

#include "commands/page_shell.h"
#include "commands/project_commands.h"
#include "commands/road_text.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "model/property_table.h"
#include "model/property_values.h"
#include "page/page_follow.h"
#include "platform/languages.h"
#include "platform/recent_projects.h"
#include "platform/text_conversion.h"
#include "project/publish.h"
#include "project/site.h"
#include "project/site_pages.h"

namespace qingwu::app {
namespace {

// The property holding a component's link, used both to find its rule and to set the new value.
constexpr std::string_view kAddressProperty = "address";
// A delete question names at most this many links; the rest are counted.
constexpr std::size_t kLinksListed = 12;

QString pageExtension() { return fromCore(kPageExtension); }

QString nameRules() {
    return QStringLiteral("页面名称不能为空，不能是“.”或“..”，也不能含有 / \\ : * ? \" < > | 这些字符。");
}

// Same names in the same order, as the core's UTF-8 strings.
std::vector<std::string> coreNames(const QStringList& names) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) out.push_back(toCore(name));
    return out;
}

// The "?..." or "#..." that follows a page's file name in an address.
std::string tailOf(std::string_view address) {
    // Whichever of "?" or "#" comes first starts the tail: "about?x=1#top" gives "?x=1#top", and a
    // plain "about" gives "".
    const std::size_t at = address.find_first_of("?#");
    return at == std::string_view::npos ? std::string() : std::string(address.substr(at));
}

QString linkLine(const PageLink& link) {
    return QStringLiteral("  %1 的 %2：%3").arg(fromCore(link.page), fromCore(link.component), fromCore(link.address));
}

}  // namespace

// Filled by the publish thread and read on the window's thread only after that thread has
// finished.
struct SiteCommands::Publishing {
    QThread* thread = nullptr;
    PublishReport report;
    QString outDir;
    std::size_t pagesWritten = 0;  // the site's pages, the home page's index.html not counted again
};

namespace {

// Runs on the publish thread. Distinct file names are counted, and index.html is taken off once
// when no site page is named "index", since it is then the home page's extra copy: three files
// including index.html give 3 − 1 = 2.
std::size_t pagesWritten(const PublishReport& report, const std::string& siteFolder) {
    const std::set<std::string> files(report.pages.begin(), report.pages.end());
    const std::vector<std::string> pages = readSite(siteFolder).pages;
    const bool indexIsAPage = std::find(pages.begin(), pages.end(), "index") != pages.end();
    return files.size() - (files.contains("index.html") && !indexIsAPage ? 1 : 0);
}

}  // namespace

SiteCommands::SiteCommands(PageShell& window, ProjectCommands& projects) : m_window(window), m_projects(projects) {}

// A publish still running when the window goes is waited for: its thread
// writes beside the output folder and must finish the swap it began.
SiteCommands::~SiteCommands() {
    // Null when no publish is running, because showPublished has already taken the record.
    if (!m_publishing) return;
    m_publishing->thread->wait();
    delete m_publishing->thread;
}

// Empty while the page has no save place; the page operations work in this folder.
QString SiteCommands::siteFolder() const {
    const QString file = m_projects.projectFile();
    return file.isEmpty() ? QString() : folderOf(file);
}

// The edited page's name without the page extension, the form the site pane uses; empty while
// there is no site.
QString SiteCommands::openPageName() const {
    if (siteFolder().isEmpty()) return {};
    return withoutExtension(m_projects.projectName(), pageExtension());
}

// The pane is brought up only when there is at least one warning.
void SiteCommands::reportWarnings(const SiteChange& change) {
    for (const std::string& warning : change.warnings) m_window.reportInfo(fromCore(warning));
    if (!change.warnings.empty()) m_window.showInfoPane();
}

// Always false, so callers can return its result; an empty error still gets a message.
bool SiteCommands::refused(const std::string& error) {
    m_window.warn(fromCore(error.empty() ? std::string("没有做成：原因不明") : error));
    m_window.showSite();
    return false;
}

// Asks again after every invalid name; empty only when the prompt is cancelled, which callers take
// as giving up.
QString SiteCommands::askPageName(const QString& prompt, const QString& initial) {
    QString typed = initial;
    for (;;) {
        const std::optional<QString> answer = m_window.askText(prompt, QStringLiteral("页面名称"), typed);
        if (!answer) return {};
        typed = answer->trimmed();
        // A name typed with the project's extension means the same page.
        if (typed.endsWith(pageExtension(), Qt::CaseInsensitive)) typed.chop(pageExtension().size());
        if (isValidPageName(toCore(typed))) return typed;
        m_window.warn(nameRules());
    }
}

// With no site nothing is asked. For an example, leading digits and the spaces after them are
// dropped: "03 相册" proposes "相册".
QString SiteCommands::newPageAsked(const QString& examplePath) {
    if (siteFolder().isEmpty()) return {};
    // An example's name without its number, or a plain one, to start from.
    QString proposed = QStringLiteral("新页面");
    if (!examplePath.isEmpty()) {
        static const QRegularExpression number(QStringLiteral("^[0-9]+\\s*"));
        proposed = withoutExtension(fileNameOf(examplePath), pageExtension()).remove(number);
    }
    const QString name = askPageName(QStringLiteral("新页面的名称："), proposed);
    return name.isEmpty() ? QString() : newPage(name, examplePath);
}

QString SiteCommands::newPage(const QString& name, const QString& examplePath) {
    const SiteChange change =
        createSitePage(toCore(siteFolder()), toCore(name), toCore(examplePath), m_window.document().mode());
    if (!change.ok) {
        refused(change.error);
        return {};
    }
    reportWarnings(change);
    m_window.reportInfo(QStringLiteral("新建了页面“%1”：双击它就在设计窗口里打开。").arg(name));
    m_window.showSite();
    return name;
}

QString SiteCommands::renamePageAsked(const QString& page) {
    const QString to = askPageName(QStringLiteral("“%1”的新名称：").arg(page), page);
    // Keeping the same name does nothing.
    if (to.isEmpty() || to == page) return {};
    return renamePage(page, to);
}

QString SiteCommands::renamePage(const QString& from, const QString& to) {
    const QString folder = siteFolder();
    const QString open = openPageName();
    std::vector<std::string> skip;
    // The open page is given to the core in the skip list; its links are followed in memory below
    // instead.
    if (!open.isEmpty()) skip.push_back(toCore(open));
    const SiteChange change = renameSitePage(toCore(folder), toCore(from), toCore(to), skip);
    if (!change.ok) {
        refused(change.error);
        return {};
    }
    if (!open.isEmpty()) {
        followLinksInOpenPage(from, to);
        // The renamed page is the one open: its save path and file name move so a later save
        // writes the new name.
        if (open == from) {
            // The page is saved under its new name from now on, never under the old one.
            PageDocument& page = m_window.document();
            page.setProjectPath(folder + to);
            page.setFileName(to + pageExtension());
        }
    }
    reportWarnings(change);
    // The recent-projects entry follows the rename.
    renameRecentProject(m_projects.choicesFile(), folder + from + pageExtension(), folder + to + pageExtension());
    QString line = QStringLiteral("页面“%1”改名为“%2”。").arg(from, to);
    if (!change.rewritten.empty()) {
        QStringList pages;
        for (const std::string& page : change.rewritten) pages << fromCore(page);
        line += QStringLiteral("这些页面里指向它的链接已跟着改好：%1。").arg(pages.join(QStringLiteral("、")));
    }
    m_window.reportInfo(line);
    m_window.showSite();
    return to;
}

// The components linking to the page take its new address (keeping a
// "#..." or "?..." after it), the code follows them, and the links written
// by hand in the code follow too: all one step of the page's history.
void SiteCommands::followLinksInOpenPage(const QString& from, const QString& to) {
    PageDocument& page = m_window.document();
    ProjectDocument& project = m_window.project();
    // The Step lives to the end of the function, so the property changes, the code update and the
    // text replacement all fall inside it.
    const PageDocument::Step step(page, QStringLiteral("链接跟随页面改名"));
    const PageModel& model = page.model();
    // Links are grouped by their new address, so each distinct address is set once: "old#a" and
    // "old" make two groups, the new address plus "#a" and the bare new address.
    std::map<std::string, QList<ControlRef>> byAddress;
    for (ControlRef ref : componentsLinkingTo(model, toCore(from))) {
        const Component* component = model.component(ref);
        const PropertyRule* rule = component ? qingwu::property(component->kind, kAddressProperty) : nullptr;
        // A missing component, or a kind without an address property, is skipped.
        if (!rule) continue;
        const std::string now = propertyValue(*component, model.findRecord(component->kind, ref), *rule, {});
        byAddress[sitePageAddress(toCore(to)) + tailOf(now)].append(ref);
    }
    for (const auto& [address, refs] : byAddress) page.setProperty(refs, kAddressProperty, address);
    // The code follows the components now, inside this step, so the links
    // left are those written by hand.
    project.pageCode().followNow();
    const std::string& code = project.text(Language::Html);
    const std::vector<qingwu::TextEdit> edits = pageLinkEdits(code, toCore(from), toCore(to));
    // The code is replaced only when hand-written links to the old name were found.
    if (!edits.empty()) project.replaceText(Language::Html, applyEdits(code, edits), QStringLiteral("链接跟随页面改名"));
}

// An unmodified page goes on without a question; Cancel stops, No goes on unsaved, and Yes goes on
// only if the save succeeds.
bool SiteCommands::offerSave(const QString& why) {
    if (!m_window.document().isModified()) return true;
    const Choice answer =
        m_window.askYesNoCancel(m_projects.projectName() + QStringLiteral("：已修改，还没有保存！  ") + why);
    if (answer == Choice::Cancel) return false;
    return answer == Choice::No || m_projects.saveProject();
}

QString SiteCommands::copyPageAsked(const QString& page) {
    const QString to = askPageName(QStringLiteral("“%1”的副本的名称：").arg(page), page + QStringLiteral("-副本"));
    if (to.isEmpty()) return {};
    return copyPage(page, to);
}

QString SiteCommands::copyPage(const QString& from, const QString& to) {
    // The copy is made from the file on disk, so copying the open page first offers its unsaved
    // changes for saving.
    if (from == openPageName() &&
        !offerSave(QStringLiteral("副本是从保存过的文件复制的：要先保存，让副本带上这些修改吗？")))
        return {};
    const SiteChange change = copySitePage(toCore(siteFolder()), toCore(from), toCore(to));
    if (!change.ok) {
        refused(change.error);
        return {};
    }
    reportWarnings(change);
    m_window.reportInfo(QStringLiteral("页面“%1”复制为“%2”。").arg(from, to));
    m_window.showSite();
    return to;
}

bool SiteCommands::deletePageAsked(const QString& page) {
    const QString folder = siteFolder();
    if (folder.isEmpty()) return false;
    QString question = QStringLiteral("要删除页面“%1”吗？它的文件 %1%2 和 %1.JM 会从磁盘上删掉。").arg(page, pageExtension());
    const std::vector<PageLink> links = linksToPage(toCore(folder), toCore(page));
    if (!links.empty()) {
        question += QStringLiteral("\n\n这些链接指向它，删除后会断掉：");
        // At most kLinksListed links are named: with 15 links, 12 lines and then "还有 3 个".
        for (std::size_t i = 0; i < links.size() && i < kLinksListed; ++i) question += u'\n' + linkLine(links[i]);
        if (links.size() > kLinksListed)
            question += QStringLiteral("\n  ……还有 %1 个").arg(links.size() - kLinksListed);
    }
    if (readSite(toCore(folder)).home == toCore(page))
        question += QStringLiteral("\n\n它是首页：删除后，网站顺序里的第一个页面成为首页。");
    const bool open = page == openPageName();
    if (open) question += QStringLiteral("\n\n它正在编辑：删除后它会关掉，没保存的修改也一起丢掉。");
    if (!m_window.askYesNo(question)) return false;
    const SiteChange change = deleteSitePage(toCore(folder), toCore(page));
    if (!change.ok) return refused(change.error);
    // The deleted page leaves the recent projects (an empty new name).
    renameRecentProject(m_projects.choicesFile(), folder + page + pageExtension(), {});
    m_window.reportInfo(QStringLiteral("删除了页面“%1”。").arg(page));
    // The deleted page was being edited, so a blank page takes its place.
    if (open) m_window.startBlankPage();
    m_window.showSite();
    return true;
}

bool SiteCommands::setHome(const QString& page) {
    const SiteChange change = setSiteHome(toCore(siteFolder()), toCore(page));
    if (!change.ok) return refused(change.error);
    m_window.showSite();
    return true;
}

// The home page stays the home page whatever the order: a site whose file
// names none has its first page as home, which a move would change unasked.
bool SiteCommands::setOrder(const QStringList& pages) {
    const std::string folder = toCore(siteFolder());
    const Site site = readSite(folder);
    // The site file names no home page but one was found, the first page; it is pinned first so
    // the new order does not change it.
    if (site.file.home.empty() && !site.home.empty()) {
        const SiteChange pinned = setSiteHome(folder, site.home);
        if (!pinned.ok) return refused(pinned.error);
    }
    const SiteChange change = setSiteOrder(folder, coreNames(pages));
    if (!change.ok) return refused(change.error);
    m_window.showSite();
    return true;
}

// by is an offset in the site order: with a, b, c, moving c by -1 gives a, c, b. An unknown page
// or a place outside the list writes nothing and gives false.
bool SiteCommands::movePage(const QString& page, int by) {
    const Site site = readSite(toCore(siteFolder()));
    std::vector<std::string> pages = site.pages;
    const auto at = std::find(pages.begin(), pages.end(), toCore(page));
    if (at == pages.end()) return false;
    const auto index = at - pages.begin();
    const auto to = index + by;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(pages.size())) return false;
    std::swap(pages[static_cast<std::size_t>(index)], pages[static_cast<std::size_t>(to)]);
    QStringList order;
    for (const std::string& name : pages) order << fromCore(name);
    return setOrder(order);
}

bool SiteCommands::openPage(const QString& page) {
    // The page on show is only brought forward, not read again, so its unsaved edits stay.
    if (page == openPageName()) {
        m_window.showDesignWindow();
        return true;
    }
    const Site site = readSite(toCore(siteFolder()));
    return m_projects.openProjectFile(fromCore(pageProjectPath(site, toCore(page))));
}

void SiteCommands::publish() {
    // Only one publish at a time.
    if (m_publishing) {
        m_window.tell(QStringLiteral("正在发布，请等这次发布完成。"));
        return;
    }
    if (siteFolder().isEmpty()) {
        // A page saved nowhere has no site: saving it makes its folder one.
        if (!m_window.askYesNo(QStringLiteral("这个页面还没有保存，还没有网站。发布前要先保存：它所在的文件夹就是网站。"
                                              "\n现在保存吗？")) ||
            !m_projects.saveProject())
            return;
    } else if (!offerSave(QStringLiteral("要先保存再发布吗？（不保存就发布上次保存的内容）"))) {
        return;
    }
    // An empty folder here means the user cancelled the choice or declined the new folder.
    const QString outDir = publishFolder();
    if (outDir.isEmpty()) return;
    m_window.setInfoText(QStringLiteral("正在发布网站 %1 到 %2 ……").arg(siteFolder(), outDir));
    m_window.showInfoPane();
    // The record exists before the thread starts. It stays alive until showPublished takes it
    // after the thread has finished, or the destructor waits for the thread.
    m_publishing = std::make_unique<Publishing>();
    m_publishing->outDir = outDir;
    Publishing* job = m_publishing.get();
    // The lambda works on copies of the two paths, so the thread never reads the page's save
    // place, which can change meanwhile.
    job->thread = QThread::create([job, site = toCore(siteFolder()), out = toCore(outDir)] {
        job->report = publishSite(site, out, false);
        job->pagesWritten = pagesWritten(job->report, site);
    });
    // With this as the context, showPublished runs on the window's thread, not the publish thread.
    connect(job->thread, &QThread::finished, this, &SiteCommands::showPublished);
    job->thread->start();
}

// A folder picked in the dialog is there already; one holding other files
// is never emptied, so the site goes into a new folder inside it instead,
// once the user agrees.
QString SiteCommands::publishFolder() {
    const QString picked = m_window.askFolder(QStringLiteral("发布到哪个文件夹？（空文件夹，或以前发布过的文件夹）"));
    if (picked.isEmpty()) return {};
    // The picked folder is used as it is when it does not exist, holds nothing (hidden and system
    // entries counted), or holds the mark of an earlier publish.
    const QDir folder(picked);
    if (!folder.exists() || folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) ||
        folder.exists(fromCore(kPublishMarkName)))
        return picked;
    const QString siteName = QDir(siteFolder()).dirName();
    // Otherwise it proposes a folder inside it named after the site folder plus "-发布", used only
    // if the user agrees.
    const QString inside = folder.filePath(siteName + QStringLiteral("-发布"));
    const bool agreed = m_window.askYesNo(
        QStringLiteral("“%1”里已经有别的文件，发布不会动它们。\n发布到其中的新文件夹“%2”吗？").arg(picked, inside));
    return agreed ? inside : QString();
}

void SiteCommands::showPublished() {
    // Taking the record clears m_publishing, so a new publish may start; the thread object is
    // deleted later because its finished signal is still being delivered.
    const std::unique_ptr<Publishing> job = std::move(m_publishing);
    job->thread->deleteLater();
    const PublishReport& report = job->report;
    if (!report.written) {
        const QString error = QStringLiteral("发布失败：") + fromCore(report.error);
        m_window.setInfoText(error);
        m_window.warn(error);
        // publishFinished is emitted whether the publish failed or succeeded.
        emit publishFinished();
        return;
    }
    // The count comes from pagesWritten, so index.html is not counted a second time for the home
    // page.
    QString text = QStringLiteral("已发布到 %1：%2 个页面，首页也写成了 index.html。\n").arg(job->outDir).arg(job->pagesWritten);
    if (!report.problems.empty()) {
        text += QStringLiteral("这些链接或文件有问题（其余照常发布了）：\n");
        for (const PublishProblem& problem : report.problems) text += fromCore(problemLine(problem)) + u'\n';
    }
    m_window.setInfoText(text);
    m_window.showInfoPane();
    const QString summary = report.problems.empty()
                                ? QStringLiteral("发布完成：写出 %1 个页面，没有问题。").arg(job->pagesWritten)
                                : QStringLiteral("发布完成：写出 %1 个页面，有 %2 个问题（见信息提示）。")
                                      .arg(job->pagesWritten)
                                      .arg(report.problems.size());
    m_window.tell(summary);
    emit publishFinished();
}

}  // namespace qingwu::app
