/*
 * Runs the core checker over the open page's design model and its HTML code, keeps the resulting
 * problem list and hands it to the window. The first check of any kind turns on following: every
 * undo-stack index change or page replacement restarts a single-shot pause, and when the pause
 * ends outside a gesture the page is checked again. goTo and fix take indices into the stored
 * list, so they rely on it matching what the window shows. fix applies a problem's changes as one
 * undo step and then re-checks.
 */
#include "commands/check_commands.h"

#include <QUndoStack>

#include "commands/page_shell.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "document/project_document.h"
#include "model/property_table.h"
#include "platform/text_conversion.h"
#include "project/site.h"

namespace qingwu::app {
namespace {

QString noPageOpen() { return QStringLiteral("没有打开的网页：请先新建或打开一个网页，再检查。"); }

// A name ending in kPageExtension loses that ending; any other name comes back unchanged.
std::string withoutPageExtension(std::string name) {
    if (name.ends_with(kPageExtension)) name.resize(name.size() - kPageExtension.size());
    return name;
}

}  // namespace

CheckCommands::CheckCommands(PageShell& window, PageCode& pageCode, QObject* parent)
    : QObject(parent), m_window(window), m_pageCode(pageCode) {
    // Single-shot and restarted on every change, so a burst of edits yields one check 300 ms after
    // the last of them.
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &CheckCommands::onPause);
    PageDocument& document = m_window.document();
    // The index moves on new steps, undo and redo alike, so all three count as page changes.
    connect(&document.undoStack(), &QUndoStack::indexChanged, this, &CheckCommands::onPageChanged);
    connect(&document, &PageDocument::pageReplaced, this, &CheckCommands::onPageChanged);
}

void CheckCommands::checkPage() { checkNow(true); }

void CheckCommands::checkAfterCompile() {
    if (!m_window.pageOpen()) return;
    checkNow(false);
    QString line = fromCore(problemSummary(m_problems));
    if (!m_problems.empty()) line += QStringLiteral("（详见“检查网页”）");
    m_window.reportInfo(line);
}

// The page a saved project belongs to is checked with its folder and its
// site's pages; a page saved nowhere has neither.
CheckContext CheckCommands::context() const {
    const PageDocument& document = m_window.document();
    QString folder = document.projectFolder();
    if (folder.isEmpty()) return {};
    // A trailing slash is trimmed but a lone "/" is kept, e.g. "/home/a/site/" becomes
    // "/home/a/site".
    if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    CheckContext context;
    context.folder = toCore(folder);
    context.sitePages = readSite(context.folder).pages;
    context.pageName = withoutPageExtension(toCore(document.fileName()));
    return context;
}

void CheckCommands::checkNow(bool inFront) {
    m_pause.stop();
    // Set before the no-page branch, so following starts even when the list only says no page is
    // open.
    m_following = true;
    if (!m_window.pageOpen()) {
        m_problems.clear();
        m_window.showProblems(m_problems, noPageOpen(), inFront);
        return;
    }
    // A design change still waiting reaches the code first, so both agree.
    m_pageCode.followNow();
    // Read only after followNow, so the checked code matches the model passed beside it.
    m_problems = qingwu::checkPage(m_window.document().model(), m_window.project().text(Language::Html), context());
    m_window.showProblems(m_problems, fromCore(problemSummary(m_problems)), inFront);
}

void CheckCommands::onPageChanged() {
    if (m_following) m_pause.start();
}

// A drag or a resize held still is not over: the page is checked once it is
// (the page's code follows it then, not halfway).
void CheckCommands::onPause() {
    if (m_window.document().inGesture()) m_pause.start();
    else checkNow(false);
}

int CheckCommands::gridRow(const PageProblem& problem) const {
    // Problems without a property, or naming a component no longer in the model, land on row 0.
    if (problem.property.empty()) return 0;
    ViewKind view = kWindowView;
    if (problem.component != kNoControl) {
        const Component* component = m_window.document().model().component(problem.component);
        if (!component) return 0;
        view = component->kind;
    }
    const PropertyRule* rule = qingwu::property(view, problem.property);
    return rule ? rule->row : 0;
}

void CheckCommands::goTo(int index) {
    if (index < 0 || index >= static_cast<int>(m_problems.size())) return;
    const PageProblem& problem = m_problems[static_cast<std::size_t>(index)];
    if (problem.line > 0) {
        m_window.showCodeLine(problem.line);
        return;
    }
    PageDocument& document = m_window.document();
    if (problem.component != kNoControl && !document.model().component(problem.component)) {
        // The list was older than the page: it is brought up to date instead.
        checkNow(true);
        return;
    }
    document.select(problem.component);
    m_window.showDesignAt(gridRow(problem));
}

bool CheckCommands::fix(int index) {
    if (index < 0 || index >= static_cast<int>(m_problems.size())) return false;
    const PageProblem problem = m_problems[static_cast<std::size_t>(index)];
    if (problem.fixChanges.empty()) return false;
    PageDocument& document = m_window.document();
    const QString name = problem.componentName.empty() ? QStringLiteral("网页") : fromCore(problem.componentName);
    // Remembered so the undo below happens only if the step actually recorded something.
    const int stepsBefore = document.undoStack().index();
    bool taken = true;
    {
        PageDocument::Step step(document, QStringLiteral("修正 ") + name);
        for (const PropertyChange& change : problem.fixChanges) {
            const bool set = change.component == kNoControl
                                 ? document.setPageProperty(change.property, change.value)
                                 : document.setProperty({change.component}, change.property, change.value);
            // Once any change fails, taken stays false, yet the remaining changes are still tried.
            taken = taken && set;
        }
    }
    // Half a fix is no fix: what was set goes back.
    if (!taken && document.undoStack().index() != stepsBefore) document.undoStack().undo();
    if (!taken) m_window.reportInfo(QStringLiteral("没能修正 %1：%2").arg(name, fromCore(problem.message)));
    // Selection only when the fixed component still exists in the model.
    if (taken && problem.component != kNoControl && document.model().component(problem.component))
        document.select(problem.component);
    // Re-checked in front, so the list drops the fixed line and matches the page again.
    checkNow(true);
    return taken;
}

}  // namespace qingwu::app
