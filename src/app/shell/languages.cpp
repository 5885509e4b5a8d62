#include "shell/languages.h"

#include <array>

namespace qingwu::app {
namespace {

// Javascript's language changes only once a name is given; the others change
// as soon as their start is chosen, even when the name is then cancelled.
const std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {Language::Html, "HTML", "汀HTML", "HTML_代码编辑框", "HTML", ".汀HTML", true},
    {Language::Css, "CSS", "汀CSS", "CSS_代码编辑框", "CSS", ".汀CSS", true},
    {Language::Js, "JS", "汀Javascript", "JS_代码编辑框", "Javascript", ".汀JS", false},
    {Language::Asp, "ASP", "汀ASP", "ASP_代码编辑框", "ASP", ".汀ASP", true},
    {Language::Vs, "VS", "汀VBscript", "VS_代码编辑框", "VBscript", ".汀VS", true},
    {Language::Php, "PHP", "汀PHP", "PHP_代码编辑框", "PHP", ".汀PHP", true},
}};

}  // namespace

const LanguageInfo& languageInfo(Language language) {
    return kLanguages[static_cast<std::size_t>(language)];
}

Language languageAt(int index) {
    return kLanguages.at(static_cast<std::size_t>(index)).language;
}

int indexOf(Language language) {
    return static_cast<int>(language);
}

}  // namespace qingwu::app
