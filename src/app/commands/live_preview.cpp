/*
 * Shows the HTML page, translated in memory, in the browser pane. setOn watches the project's text
 * changes and shows the page at once. Each HTML change restarts a single-shot timer, and its
 * timeout calls showNow, so a run of edits gives one showing. setStandard shows the page again
 * only while the preview is on. showNow first has PageCode write the page's code from the design
 * when the editor is empty.
 */
#include "commands/live_preview.h"
#include "page/page_follow.h"

#include <QUrl>

#include "commands/page_shell.h"
#include "commands/road_text.h"
#include "document/page_document.h"
#include "document/page_code.h"
#include "document/page_folder.h"
#include "document/project_document.h"
#include "project/compile_writer.h"

namespace qingwu::app {
LivePreview::LivePreview(PageShell& window, PageCode& pageCode, QObject* parent)
    : QObject(parent), m_window(window), m_pageCode(pageCode) {
    // Single-shot, so a timer restarted at every edit fires once, after the last one.
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LivePreview::showNow);
}

void LivePreview::setOn(bool on) {
    if (on == m_on) return;
    m_on = on;
    // A pause still running when the preview is switched does not show a page afterwards.
    m_pause.stop();
    if (!on) {
        disconnect(m_watch);
        return;
    }
    // The connection is kept in m_watch so that turning the preview off can undo exactly this one;
    // changes to other languages are ignored.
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
    m_pageCode.generateWhenEmpty();
    const PageModel& model = m_window.document().model();
    const Mode mode = m_window.document().mode();
    const std::string page =
        compiledPage(mode, codeReadingOnPhones(m_window.project().text(Language::Html), model, mode, model.settings),
                     m_standard, model.settings.width);
    // Pictures of a saved page are found beside it.
    const QString project = m_window.document().projectPath();
    // An unsaved page has no folder, so its base URL is empty.
    const QUrl base = project.isEmpty() ? QUrl() : QUrl::fromLocalFile(project + QStringLiteral(".html"));
    // A page the pane refuses is reported and not counted in m_updates.
    if (!m_window.showPageInBrowser(QByteArray::fromStdString(page), base, namedFilesOnDisk(model))) {
        m_window.reportInfo(QStringLiteral("实时预览：页面超过 2 MB，请用“测试编译”和“预览”查看。"));
        return;
    }
    ++m_updates;
}

}  // namespace qingwu::app
