#pragma once
// 转换: the code in front, English HTML or CSS, becomes Chinese keywords
// (the reverse of compiling) as one change its editor can undo; and a plain
// web page from anywhere (".html") can be opened into the HTML editor to be
// read and converted.

#include <QString>

namespace qingwu::app {

class PageShell;

class ConvertCommands {
public:
    explicit ConvertCommands(PageShell& window);

    // The editor of the language in front; other languages are told that
    // only HTML and CSS convert.
    void convertCurrent();
    // "打开" → "网页(.html)": a page in UTF-8 or GB18030 into the HTML editor.
    void openWebPage();
    // The same for a chosen path; false when nothing was opened.
    bool openWebPageFile(const QString& path);

private:
    PageShell& m_window;
};

}  // namespace qingwu::app
