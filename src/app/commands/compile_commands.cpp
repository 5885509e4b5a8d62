#include "commands/compile_commands.h"

#include <QSettings>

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

namespace qingwu::app {
namespace {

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
        const std::string page = compiledPage(Mode::Chinese, project.text(language), m_standardOutput,
                                              m_window.document().model().settings.width);
        m_window.showMonitorText(paneText(page));
    }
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
    if (report.monitor) m_window.showMonitorText(paneText(*report.monitor));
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
