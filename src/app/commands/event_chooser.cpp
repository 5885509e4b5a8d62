#include "commands/event_chooser.h"

#include "page/page_generator.h"
#include "document/project_document.h"
#include "commands/road_text.h"
#include "commands/page_shell.h"
#include "document/page_document.h"
#include "platform/text_conversion.h"
#include "text/text.h"

namespace qingwu::app {

EventChooser::EventChooser(PageShell& window) : m_window(window) {
    window.setEventChoices({windowCreated(), projectCreated(), windowClosing()},
                           [this](const QString& item) { onEventChosen(item); });
}

// A page exists once a language was started or a project opened: the start
// canvas is no longer on the design window.
bool EventChooser::pageExists() const {
    return !m_window.startPageShown();
}

void EventChooser::onEventChosen(const QString& item) {
    m_window.recordEvent(item);
    if (item == windowCreated() || item == projectCreated()) {
        if (!pageExists()) {
            m_window.tell(QStringLiteral("你还没有创建项目，请创建！"));
            return;
        }
        // Both replace the editor's text, so both ask before overwriting
        // code that is not already what they would write.
        const QString code = item == windowCreated() ? fromCore(emptyPageSkeleton(m_window.document().mode())) : generatedPage();
        const std::string& now = m_window.project().text(Language::Html);
        if (!now.empty() && now != toCrLf(toCore(code)) &&
            !m_window.askYesNo(QStringLiteral("当前编辑区 ：已有内容！，要将其覆盖吗？"))) {
            return;
        }
        putCode(code);
    }
}

QString EventChooser::generatedPage() const {
    const PageModel& model = m_window.document().model();
    return fromCore(generatePageCode(model, m_window.document().mode(), model.settings));
}

// The code goes into the page as one undo step, so the code it replaces
// can be had back with undo.
void EventChooser::putCode(const QString& code) {
    m_window.project().replaceText(Language::Html, toCore(code), QStringLiteral("写入网页代码"));
    m_window.showEditor(Language::Html);
    m_window.hideComponentBox();
    m_window.hideDesignWindow();
}

}  // namespace qingwu::app
