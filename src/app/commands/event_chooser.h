#pragma once
// The event chooser "事件_组合框": "窗口创建完毕" puts an empty page skeleton
// into the HTML editor, "项目创建完毕" writes the page from its design. Every
// chosen item is recorded in the events list beside it.

#include <QString>

namespace qingwu::app {

class PageShell;

class EventChooser {
public:
    explicit EventChooser(PageShell& window);

    static QString windowCreated() { return QStringLiteral("窗口创建完毕"); }
    static QString projectCreated() { return QStringLiteral("项目创建完毕"); }
    static QString windowClosing() { return QStringLiteral("窗口即将关闭"); }

    void onEventChosen(const QString& item);

private:
    bool pageExists() const;
    QString generatedPage() const;
    void putCode(const QString& code);

    PageShell& m_window;
};

}  // namespace qingwu::app
