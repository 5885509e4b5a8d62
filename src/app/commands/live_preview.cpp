#include "commands/live_preview.h"

#include <QTabWidget>
#include <QUrl>

#include "commands/page_shell.h"
#include "commands/road_text.h"
#include "document/page_document.h"
#include "document/page_code.h"
#include "document/page_folder.h"
#include "document/project_document.h"
#include "platform/browser_pane.h"
#include "project/compile_writer.h"

namespace qingwu::app {
namespace {

constexpr int kBrowserPage = 1;  // "浏览测试网页" among the information tabs

}  // namespace

LivePreview::LivePreview(PageShell& window, PageCode& pageCode, QObject* parent)
    : QObject(parent), m_window(window), m_pageCode(pageCode) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LivePreview::showNow);
}

void LivePreview::setOn(bool on) {
    if (on == m_on) return;
    m_on = on;
    m_pause.stop();
    if (!on) {
        disconnect(m_watch);
        return;
    }
    m_watch = connect(&m_window.project(), &ProjectDocument::textChanged, this, [this](Language language) {
        if (language == Language::Html) onCodeChanged();
    });
    showNow();
}

void LivePreview::setStandard(bool standard) {
    if (standard == m_standard) return;
    m_standard = standard;
    if (m_on) showNow();
}

// Every keystroke starts the pause again, so only a pause in typing shows.
void LivePreview::onCodeChanged() { m_pause.start(); }

void LivePreview::showNow() {
    const auto& c = m_window.controls();
    m_pageCode.generateWhenEmpty();
    const std::string page =
        compiledPage(m_window.mode(), m_window.project().text(Language::Html), m_standard,
                     m_window.model().settings.width);
    // Pictures of a saved page are found beside it.
    const QString project = m_window.document().projectPath();
    const QUrl base = project.isEmpty() ? QUrl() : QUrl::fromLocalFile(project + QStringLiteral(".html"));
    c.browser->setProjectFiles(namedFilesOnDisk(m_window.model()));
    if (!c.browser->showPage(QByteArray::fromStdString(page), base)) {
        m_window.reportInfo(QStringLiteral("实时预览：页面超过 2 MB，请用“测试编译”和“预览”查看。"));
        return;
    }
    c.infoTabs->setCurrentIndex(kBrowserPage);
    ++m_updates;
}

}  // namespace qingwu::app
