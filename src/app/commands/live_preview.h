#pragma once
// 实时预览: while it is on, the HTML page's code is translated in memory
// (no file is written) half a second after the last keystroke and shown in
// "浏览测试网页", which keeps where it was scrolled to; it is the page a
// compile writes, standard or legacy as 输出标准网页 says. Several quick edits
// give one update. Translating a 1 MB page takes a few tens of
// milliseconds, so it runs on the interface thread after the pause.

#include <QObject>
#include <QTimer>

namespace qingwu::app {

class PageShell;
class PageCode;

class LivePreview : public QObject {
    Q_OBJECT
public:
    LivePreview(PageShell& window, PageCode& pageCode, QObject* parent = nullptr);

    // On: the page is shown at once and after every pause in typing.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // The page as 输出标准网页 compiles it (valid modern HTML) or the legacy
    // page; a change shows again at once while the preview is on.
    void setStandard(bool standard);
    // How often the pane was given a page (tests).
    int updates() const { return m_updates; }

    static constexpr int kPauseMs = 500;

private:
    void onCodeChanged();
    void showNow();

    PageShell& m_window;
    PageCode& m_pageCode;
    QTimer m_pause;
    bool m_on = false;
    bool m_standard = false;
    int m_updates = 0;
    QMetaObject::Connection m_watch;
};

}  // namespace qingwu::app
