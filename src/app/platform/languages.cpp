#include "platform/languages.h"

#include <array>

namespace qingwu::app {
namespace {

// Javascript's language changes only once a name is given; the others change
// as soon as their start is chosen, even when the name is then cancelled.
const std::array<ShellLanguage, kLanguageCount> kLanguages{{
    {Language::Html, "汀HTML", "HTML", true},
    {Language::Css, "汀CSS", "CSS", true},
    {Language::Js, "汀Javascript", "Javascript", false},
    {Language::Asp, "汀ASP", "ASP", true},
    {Language::Vs, "汀VBscript", "VBscript", true},
    {Language::Php, "汀PHP", "PHP", true},
}};

}  // namespace

const ShellLanguage& shellLanguage(Language language) { return kLanguages[static_cast<std::size_t>(language)]; }

Language languageAt(int index) { return kLanguages.at(static_cast<std::size_t>(index)).language; }

int indexOf(Language language) { return static_cast<int>(language); }

}  // namespace qingwu::app
