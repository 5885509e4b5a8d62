#include "commands/project_commands.h"

#include <algorithm>

#include "model/component_record.h"
#include "page/page_generator.h"
#include "document/page_folder.h"
#include "document/project_document.h"
#include "project/project_loader.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "commands/road_text.h"
#include "commands/unsaved_work.h"
#include "platform/languages.h"
#include "commands/page_shell.h"
#include "platform/paths.h"
#include "platform/recent_projects.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu::app {

QString ProjectCommands::projectPath() const { return m_window.document().projectPath(); }

void ProjectCommands::setProjectPath(const QString& path) { m_window.document().setProjectPath(path); }
namespace {

QString projectExtension() { return sourceExtension(Language::Html); }

QString projectFilter() { return sourceFilter(Language::Html); }

QString withReason(const QString& message, const QString& path, const std::string& reason) {
    return message + u'\n' + path + QStringLiteral("：") + fromCore(reason);
}

}  // namespace

ProjectCommands::ProjectCommands(PageShell& window, UnsavedWork& unsaved)
    : m_window(window), m_unsaved(unsaved), m_choicesFile(programPaths().choicesFile) {}

QString ProjectCommands::projectName() const { return m_window.document().fileName(); }

// Writes the project file at path and its contents file beside it; each
// failure shows its own message with the file and the reason.
bool ProjectCommands::writeProject(const QString& path, const QString& projectFailed, const QString& contentsFailed,
                                   bool reportSuccess) {
    const ProjectFiles files = buildProjectFiles(m_window.document().model(), m_window.document().mode(),
                                                 m_window.project().text(Language::Html));
    const ProjectSaveResult saved = saveProjectFiles(toCore(path), files);
    const bool ok = saved.project.ok && saved.contents.ok;
    if (ok) {
        rememberProject(m_choicesFile, path);
        if (reportSuccess) m_window.tell(QStringLiteral("保存成功！"));
        return true;
    }
    // One message: the file that failed and why, and that neither file was
    // replaced (the two are written together or not at all).
    const QString contentsPath = fromCore(contentsPathFor(toCore(path)));
    const bool projectFailedItself = !saved.project.ok && !saved.project.keptForOther;
    const QString message =
        projectFailedItself ? withReason(projectFailed, path, saved.project.error)
                            : withReason(contentsFailed, contentsPath, saved.contents.error);
    m_window.tell(message + QStringLiteral("\n两个文件都没有写出：%1 和 %2 保持原样。")
                                .arg(fileNameOf(path), fileNameOf(contentsPath)));
    return false;
}

bool ProjectCommands::saveProject() {
    const QString baseName = withoutExtension(projectName(), projectExtension());
    bool saved = false;
    if (!projectPath().isEmpty()) {
        setProjectPath(folderOf(projectPath()));
        saved = writeProject(projectPath() + baseName + projectExtension(), QStringLiteral("保存 .汀html文件失败！"),
                             QStringLiteral("保存 .jm文件失败！"), false);
    } else {
        // The first save asks where and under which name (the project's file name
        // proposed), and asks again before it replaces another project. A
        // cancelled prompt writes nothing; the next save asks again.
        const QString path = firstSavePath(baseName);
        if (path.isEmpty()) {
            m_window.tell(QStringLiteral("您已经取消了保存，项目没有写出。"));
            return false;
        }
        setProjectPath(folderOf(path));
        m_window.document().setFileName(fileNameOf(path));
        saved = writeProject(path, QStringLiteral("保存失败！"), QStringLiteral("写出界面失败！"), false);
        // From now on the page has a folder: files picked for it are kept
        // there and its relative pictures are read from there.
        if (saved) setPageFolder(folderOf(path));
    }
    if (saved) {
        m_unsaved.markSaved(Language::Html);
        if (m_afterSave) m_afterSave();
    } else {
        // The next save asks for a folder again instead of failing the same way.
        setProjectPath(QString());
    }
    return saved;
}

QString ProjectCommands::firstSavePath(const QString& baseName) {
    const QString proposed = baseName + projectExtension();
    return m_window.askNewFileName(QStringLiteral("请选择您要保存的路劲！"), projectFilter(), projectExtension(), proposed,
                                   fileNameOf(fromCore(contentsPathFor(toCore(proposed)))));
}

// A copy under another name: the project's own path and name stay, so the
// next save still writes to the project's place.
void ProjectCommands::saveProjectAs() {
    const QString path = m_window.askSaveFileName(m_saveAsTitle, projectFilter(), projectExtension());
    if (path.isEmpty()) {
        m_window.tell(QStringLiteral("你已经取消了保存文件！"));
        return;
    }
    m_saveAsTitle = QStringLiteral("请选择要保存的路劲");
    writeProject(path, QStringLiteral("保存失败！"), QStringLiteral("写出界面失败！"), true);
}

// A file that cannot be read or deciphered is named to the user before
// anything on screen changes.
bool ProjectCommands::checkReadable(const QString& path) {
    std::string error;
    const std::optional<std::string> bytes = readWholeFile(toCore(path), &error);
    if (!bytes) {
        m_window.warn(withReason(QStringLiteral("打开失败！"), path, error));
        return false;
    }
    if (readProject(*bytes).undecipherable) {
        m_window.warn(withReason(QStringLiteral("打开失败！"), path, "文件无法解密：不是本程序保存的项目，或文件已损坏"));
        return false;
    }
    // A contents file that is there but cannot be read (too large, a FIFO,
    // a device) refuses the open before the page on show is cleared.
    const ContentsRead contents = readContentsBeside(toCore(path));
    if (!contents.ok) {
        m_window.warn(withReason(QStringLiteral("打开失败！"), fromCore(contents.path), contents.error));
        return false;
    }
    return true;
}

// Changed work is offered for saving first; work saved already is only
// cleared after the user said Yes.
bool ProjectCommands::settleBeforeOpening() {
    if (m_unsaved.hasChanged(Language::Html)) {
        const Language html = Language::Html;
        return m_unsaved.settle({&html, 1}, [this](Language) { return saveProject(); });
    }
    if (m_window.project().isEmpty(Language::Html)) return true;
    return m_window.askYesNo(QStringLiteral("当前编辑区 ：已有内容！打开 后会将其清除！  你要执行吗？"));
}

void ProjectCommands::openProject() {
    const QString path = m_window.askOpenFileName(QStringLiteral("打开"), projectFilter());
    if (path.isEmpty()) return;
    openProjectFile(path);
}

bool ProjectCommands::openProjectFile(const QString& path) { return openPage(path, true); }

bool ProjectCommands::openPage(const QString& path, bool remember) {
    if (!checkReadable(path) || !settleBeforeOpening()) return false;
    m_window.showDesignWindow();
    // A file that cannot be read leaves the page, its code and the file it
    // is saved to as they were: a save then cannot write over the file.
    if (!loadProject(path)) return false;
    if (remember) rememberProject(m_choicesFile, path);
    m_window.setToolbarState(ShellMoment::HtmlExampleOpened);
    // The page is in front now, so compiling compiles the page, not the
    // language whose editor was in front before.
    m_window.setCurrentLanguage(languageCode(Language::Html));
    m_window.showProjectPage(Language::Html);
    return true;
}

void ProjectCommands::openExample(const QString& path) {
    if (openPage(path, false)) forgetPlace();
}

bool ProjectCommands::openProjectCopy(const QString& copy, const QString& place) {
    if (!openPage(copy, false)) return false;
    if (place.isEmpty()) forgetPlace();
    else takePlace(place);
    return true;
}

// The page stands for the project file `file`: its name, its folder, the
// folder its pictures are read from.
void ProjectCommands::takePlace(const QString& file) {
    const QString name = fileNameOf(file);
    setProjectPath(folderOf(file) + name.left(name.indexOf(QLatin1Char('.'))));
    setPageFolder(folderOf(file));
    m_window.document().setFileName(name);
}

QString ProjectCommands::projectFile() const {
    if (projectPath().isEmpty()) return {};
    return folderOf(projectPath()) + projectName();
}

// Text typed in the grid that holds markup was once written into the page
// as markup; the page now shows it as typed, as the design window always
// did. The information pane names where, so a user who relied on it knows
// to move the markup into the code.
void ProjectCommands::reportTypedMarkup(const PageModel& model) {
    QStringList where;
    for (const std::string& key : valuesWithMarkup(model))
        where << (key == "标题" ? QStringLiteral("网页标题") : fromCore(key));
    if (where.isEmpty()) return;
    m_window.reportInfo(QStringLiteral("这些组件的文字里有网页标记（如 <b> 或 &）：%1。网页照原样显示这些文字，"
                                       "和设计窗口里一样；要用标记，请写在代码编辑器里。")
                            .arg(where.join(QStringLiteral("、"))));
}

// The project is read into a page of its own, with no window events run
// meanwhile (a click or a second open could otherwise act on a half-read
// page); it replaces the page on show only once it has been read whole.
bool ProjectCommands::loadProject(const QString& path) {
    PageModel fresh;
    const LoadResult result = loadProjectFile(fresh, toCore(path));
    if (!result.ok) {
        m_window.warn(withReason(QStringLiteral("打开失败！"), path, result.error));
        return false;
    }
    m_window.clearDesign();
    m_window.document().replacePage(std::move(fresh));
    PageModel& model = m_window.document().model();
    const QString fileName = fileNameOf(path);
    setProjectPath(folderOf(path) + fileName.left(fileName.indexOf(QLatin1Char('.'))));
    setPageFolder(folderOf(path));

    m_window.document().setFileName(fileName);
    m_window.document().setMode(model.settings.mode);
    m_window.showEditor(Language::Html);
    // The page is there to be designed further: the components are at hand.
    m_window.showComponentBox();
    m_window.project().resetText(Language::Html, result.htmlCode);
    m_window.showWholePage();
    m_unsaved.markSaved(Language::Html);
    if (!result.warnings.empty()) {
        m_window.warn(path + u'\n' + paneText(result.warnings).trimmed());
    }
    reportTypedMarkup(model);
    return true;
}

}  // namespace qingwu::app
