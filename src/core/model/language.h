#pragma once
// The six languages of the code editors, and what compiling and saving each
// one writes: its enciphered source extension, its plain extension and the
// wording of its information lines.

#include <array>
#include <optional>
#include <string_view>

namespace qingwu {

enum class Language { Html, Css, Js, Asp, Vs, Php };

struct LanguageInfo {
    Language language;
    std::string_view value;            // "HTML": what currentLanguage holds
    std::string_view sourceExtension;  // ".汀HTML"
    std::string_view plainExtension;   // ".html"
    int tabIndex;                      // its tab among the project tabs
    std::string_view editorName;       // "HTML_代码编辑框"
    // Tails of the information lines after the source path.
    std::string_view sourceWrittenTail;
    std::string_view sourceFailedTail;
    // Tails after the plain file's name (stem + plain extension).
    std::string_view plainWrittenTail;
    std::string_view plainFailedTail;
};

const LanguageInfo& languageInfo(Language language);
const std::array<Language, 6>& allLanguages();

// Whether `path` ends with `extension`, letters in either case: a name
// typed into a dialog as "页.汀html" still has the page's extension.
bool hasExtension(std::string_view path, std::string_view extension);

// The language whose source extension `path` ends with.
std::optional<Language> languageOfSourcePath(std::string_view path);

}  // namespace qingwu
