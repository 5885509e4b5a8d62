#pragma once
// The moments of the shell at which its toolbar buttons change (the shell
// keeps the table of which button works at each).

namespace qingwu::app {

enum class ShellMoment {
    StartUp,
    New,
    HtmlStart,
    HtmlExampleOpened,
    CssStart,
    OtherLanguageStart,  // Javascript, ASP, VBscript, PHP
    PageZeroChosen,
    OtherPageChosen,
};

}  // namespace qingwu::app
