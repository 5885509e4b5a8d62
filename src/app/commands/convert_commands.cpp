#include "commands/convert_commands.h"

#include "commands/page_shell.h"
#include "document/page_document.h"
#include "commands/road_text.h"
#include "page/converter.h"
#include "document/project_document.h"
#include "platform/languages.h"
#include "text/codec.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu::app {
namespace {

QString webPageFilter() { return QStringLiteral("网页(*.html *.htm)|*.html;*.htm"); }

}  // namespace

ConvertCommands::ConvertCommands(PageShell& window) : m_window(window) {}

void ConvertCommands::convertCurrent() {
    const Language language = languageOfCode(m_window.currentLanguage());
    if (language != Language::Html && language != Language::Css) {
        m_window.warn(QStringLiteral("转换只用于 HTML 和 CSS 代码：请先打开或切换到网页或样式表。"));
        return;
    }
    ProjectDocument& project = m_window.project();
    if (project.isEmpty(language)) {
        m_window.warn(QStringLiteral("目前没有可转换的内容！"));
        return;
    }
    const std::string text = project.text(language);
    // A page compiled as it stands (English mode) is HTML as a browser reads
    // it; one the compile translates (Chinese mode) already holds keywords.
    const TagReading reading = m_window.document().mode() == Mode::Chinese ? TagReading::Keywords : TagReading::Html;
    const std::string converted = language == Language::Html ? convertPage(text, reading) : convertCss(text);
    if (converted == text) {
        m_window.reportInfo(QStringLiteral("转换：没有可以换成中文关键字的英文词。"));
        return;
    }
    // One change that undo takes back whole.
    project.replaceText(language, converted, QStringLiteral("转换"));
    m_window.reportInfo(QStringLiteral("转换完成：英文的标记、属性和样式词已换成中文关键字（Ctrl+Z 可以撤销）。"));
}

void ConvertCommands::openWebPage() {
    const QString path = m_window.askOpenFileName(QStringLiteral("打开网页"), webPageFilter());
    if (!path.isEmpty()) openWebPageFile(path);
}

bool ConvertCommands::openWebPageFile(const QString& path) {
    std::string error;
    const auto bytes = readWholeFile(toCore(path), &error);
    if (!bytes) {
        m_window.warn(QStringLiteral("打开失败！\n") + path + QStringLiteral("：") + fromCore(error));
        return false;
    }
    ProjectDocument& project = m_window.project();
    if (!project.isEmpty(Language::Html) &&
        !m_window.askYesNo(QStringLiteral("当前编辑区 ：已有内容！打开 后会将其清除！  你要执行吗？"))) {
        return false;
    }
    const Decoded page = decodePageText(*bytes);
    // A compile in Chinese mode reads the editor's page as keywords: text
    // such as "1<表格>2" is made to stay text, as the browser showed it.
    project.replaceText(Language::Html, keywordSafePage(toCrLf(page.text)), QStringLiteral("打开网页"));
    m_window.hideStartPage();
    m_window.hideDesignWindow();
    m_window.hideComponentBox();
    // As after opening a page: its code is in front and the toolbar works.
    m_window.setToolbarState(ShellMoment::HtmlExampleOpened);
    m_window.setCurrentLanguage(languageCode(Language::Html));
    m_window.showProjectPage(Language::Html);
    m_window.showEditor(Language::Html);
    if (page.damaged) {
        m_window.warn(path + QStringLiteral("：文件中有无法识别的文字，已用替换符号代替"));
    }
    m_window.reportInfo(QStringLiteral("已打开网页 ") + path + QStringLiteral("（按 ") + fromCore(page.encoding) +
                        QStringLiteral(" 编码读入）；按“转换”把它换成中文关键字。"));
    return true;
}

}  // namespace qingwu::app
