#include "commands/compile_commands.h"

#include "page/page_follow.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include "page/page_follow.h"
#include "project/compile_writer.h"
#include "document/project_document.h"
#include "platform/paths.h"
#include "project/layout_text.h"
#include "commands/road_text.h"
#include "platform/languages.h"
#include "document/page_code.h"
#include "document/project_document.h"
#include "commands/page_shell.h"
#include "document/page_document.h"
#include "text/file_io.h"

namespace qingwu::app {
namespace {

// A stored path that names a file relative to the page's folder: not a full
// path, not an address with a scheme (http:, file:, data:).
bool isRelativeFile(const QString& path) {
    return !path.isEmpty() && QDir::isRelativePath(path) && QUrl(path).scheme().size() < 2;
}

// Whether `copy` holds what `original` holds as far as size and age tell.
bool isCurrentCopy(const QFileInfo& original, const QFileInfo& copy) {
    return copy.isFile() && copy.size() == original.size() && copy.lastModified() >= original.lastModified();
}

const QString kStandardOutputKey = QStringLiteral("compile/standardOutput");

QString nothingToCompile() { return fromCore(kNothingToCompile); }

}  // namespace

CompileCommands::CompileCommands(PageShell& window, PageCode& pageCode) : m_window(window), m_pageCode(pageCode) {
    m_dialogTitle.fill(QStringLiteral("编译"));
    setChoicesFile(programPaths().choicesFile);
}

void CompileCommands::setChoicesFile(const QString& path) {
    m_choicesFile = path;
    m_standardOutput = QSettings(path, QSettings::IniFormat).value(kStandardOutputKey, false).toBool();
}

void CompileCommands::setStandardOutput(bool on) {
    m_standardOutput = on;
    QSettings choices(m_choicesFile, QSettings::IniFormat);
    choices.setValue(kStandardOutputKey, on);
    choices.sync();
    if (choices.status() != QSettings::NoError)
        m_window.reportInfo(QStringLiteral("无法记住“输出标准网页”的选择：写不进 ") + m_choicesFile);
}

void CompileCommands::testCompile() {
    m_test = true;
    compileCurrent();
}

void CompileCommands::fullCompile() {
    m_test = false;
    compileCurrent();
}

void CompileCommands::compileCurrent() {
    const Language language = languageOfCode(m_window.currentLanguage());
    const bool translatedPage = language == Language::Html && m_window.document().mode() == Mode::Chinese;
    const ProjectDocument& project = m_window.project();
    // A page just designed compiles: its code is generated first.
    if (language == Language::Html && !m_pageCode.generateWhenEmpty()) m_pageCode.followNow();
    if (translatedPage && project.isEmpty(language)) {
        m_window.warn(nothingToCompile());
        return;
    }
    compileSource(language);
    // The translation is shown also when the compile was cancelled, so the
    // user can read what the page would become.
    if (translatedPage) {
        const std::string page = compiledPage(Mode::Chinese, pageCodeForBrowsers(), m_standardOutput,
                                              m_window.document().model().settings.width);
        m_window.showMonitorText(paneText(page));
    }
}

std::string CompileCommands::pageCodeForBrowsers() const {
    const PageDocument& page = m_window.document();
    return codeReadingOnPhones(m_window.project().text(Language::Html), page.model(), page.mode(), page.model().settings);
}

void CompileCommands::compileSource(Language language) {
    m_window.setInfoText(paneText(kCompileStartLine));
    m_window.showInfoPane();
    const ProjectDocument& project = m_window.project();
    if (project.isEmpty(language)) {
        m_window.warn(nothingToCompile());
        return;
    }
    const QString path = sourcePath(language);
    if (path.isEmpty()) return;

    CompileJob job;
    job.language = language;
    job.mode = m_window.document().mode();
    job.editorText = project.text(language);
    job.sourcePath = toCore(path);
    job.tabCaption = toCore(project.fileName(language));
    job.standardOutput = m_standardOutput;
    if (language == Language::Html) {
        const PageModel& model = m_window.document().model();
        job.pageCode = pageCodeForBrowsers();
        job.layoutText = buildLayoutText(model, job.mode).layout;
        job.pageTitle = model.settings.title;
        job.pageWidth = model.settings.width;
        m_window.document().setLastCompiledPagePath(path);
    }
    const CompileReport report = qingwu::compileSource(job);
    QString information = paneText(report.information);
    // The lines name what failed; the reason tells the user what to mend.
    if (!report.error.empty()) information += QStringLiteral("   原因：") + fromCore(report.error) + u'\n';
    m_window.setInfoText(information);
    // After the compile's own lines, so the pane keeps what they add.
    const bool testedPage = m_test && language == Language::Html;
    if (testedPage && report.plainWritten) copyNamedFiles(folderOf(path));
    if (report.monitor) m_window.showMonitorText(paneText(*report.monitor));
    if (testedPage && m_afterTestCompile) m_afterTestCompile();
}

// A test compile writes the page into the program's test folder, away from
// the project. The files the design names relative to the project's folder
// ("图片/山.png") are copied to the same place beside the test page, so it
// shows them as the published page will, with its code unchanged. Files the
// test folder holds already are copied again only when they changed.
void CompileCommands::copyNamedFiles(const QString& testFolder) {
    const QString projectFolder = m_window.document().projectFolder();
    if (projectFolder.isEmpty()) return;
    const QDir from(projectFolder), to(testFolder);
    QStringList failed;
    for (const std::string& stored : namedFiles(m_window.document().model())) {
        const QString path = fromCore(stored);
        if (!isRelativeFile(path)) continue;
        const QFileInfo original(from.filePath(path));
        const QString target = QDir::cleanPath(to.filePath(path));
        // Only files inside both folders: "../" leads out of them.
        if (!original.isFile() || !target.startsWith(QDir::cleanPath(to.path()) + u'/') ||
            QDir::cleanPath(original.absoluteFilePath()) == target || isCurrentCopy(original, QFileInfo(target)))
            continue;
        std::string error;
        const std::optional<std::string> bytes = readWholeFile(toCore(original.absoluteFilePath()), &error);
        if (bytes && !QDir().mkpath(QFileInfo(target).path())) {
            error = "无法建立文件夹 " + toCore(QFileInfo(target).path());
        } else if (bytes) {
            const FileResult written = writeFileAtomically(toCore(target), *bytes);
            if (written.ok) continue;
            error = written.error;
        }
        failed << path + QStringLiteral("：") + fromCore(error);
    }
    if (!failed.isEmpty())
        m_window.reportInfo(QStringLiteral("这些文件没能放到测试网页旁边，测试网页里看不到它们：\n") +
                            failed.join(u'\n'));
}

// The source's path, or empty when the user cancelled the compile.
QString CompileCommands::sourcePath(Language language) {
    const QString caption = m_window.project().fileName(language);
    if (m_test) {
        QString problem;
        const QString path = testCompilePath(language, &problem);
        if (!problem.isEmpty()) m_window.reportInfo(problem);
        return path;
    }
    const QString path = m_window.askSaveFileName(m_dialogTitle[static_cast<std::size_t>(indexOf(language))],
                                                  sourceFilter(language), sourceExtension(language));
    if (path.isEmpty()) {
        m_window.warn(QStringLiteral("您已经取消了编译： ") + caption);
        return {};
    }
    m_dialogTitle[static_cast<std::size_t>(indexOf(language))] = QStringLiteral("请输入：您要编译的文件名称！");
    return path;
}

// The folder is made when missing; when it cannot be made the writes fail
// and their failure lines tell the user.
QString CompileCommands::testCompilePath(Language language, QString* problem) const {
    const QString program = m_programFolder.isEmpty() ? programFolder() : m_programFolder;
    std::string error;
    QString folder = fromCore(testCompileFolder(toCore(program), &error));
    if (folder.isEmpty()) {
        *problem = fromCore(error);
        folder = program + QLatin1Char('/') + fromCore(kTestCompileFolderName);
    }
    return folder + QLatin1Char('/') + m_window.project().fileName(language);
}

}  // namespace qingwu::app
