/*
 * Answers lookups on a fixed table of the six editor languages. languageInfo indexes the table by
 * the enum's value. languageOfSourcePath scans the rows for the first source extension that a path
 * ends with, ignoring ASCII case.
 */
#include "model/language.h"

namespace qingwu {

namespace {

// The information texts are the program's own wording, spaces included.
constexpr std::array<LanguageInfo, 6> kLanguages = {{
    {Language::Html, "HTML", ".汀HTML", ".html", 0, "HTML_代码编辑框", "  成功！\r\n", "  失败，请检查你的代码！\r\n",
     "  成功！\r\n", "  失败，请检查你的代码！\r\n"},
    {Language::Css, "CSS", ".汀CSS", ".CSS", 1, "CSS_代码编辑框", "  成功！\r\n", "   失败，请检查你的代码！\r\n",
     "    成功！\r\n", "  失败，请检查你的代码！\r\n"},
    {Language::Js, "JS", ".汀JS", ".JS", 2, "JS_代码编辑框", "  成功！\r\n", "   失败，请检查你的代码！\r\n",
     "  成功！\r\n", "  失败，请检查你的代码！\r\n"},
    {Language::Asp, "ASP", ".汀ASP", ".ASP", 3, "ASP_代码编辑框", "   成功！\r\n", " 失败，请检查你的代码！\r\n",
     "  成功！\r\n", " 失败，请检查你的代码！\r\n"},
    {Language::Vs, "VS", ".汀VS", ".VS", 4, "VS_代码编辑框", "  成功！\r\n", "  失败，请检查你的代码！\r\n",
     "  成功！\r\n", "  失败，请检查你的代码！\r\n"},
    {Language::Php, "PHP", ".汀PHP", ".PHP", 5, "PHP_代码编辑框", "   成功！\r\n", "   失败，请检查你的代码！\r\n",
     "  成功！\r\n", "  失败，请检查你的代码！\r\n"},
}};

// Lists the languages in enum order for callers that visit each one.
constexpr std::array<Language, 6> kAll = {Language::Html, Language::Css, Language::Js,
                                          Language::Asp,  Language::Vs,  Language::Php};

}  // namespace

// The argument must be one of the six enumerators, because its value is used directly as the row
// index.
const LanguageInfo& languageInfo(Language language) { return kLanguages[static_cast<size_t>(language)]; }
const std::array<Language, 6>& allLanguages() { return kAll; }

bool hasExtension(std::string_view path, std::string_view extension) {
    // A path shorter than the extension cannot end with it, while an empty extension matches every
    // path.
    if (path.size() < extension.size()) return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    // Only ASCII A to Z are folded, so the UTF-8 bytes of a Chinese character must match exactly:
    // "页.汀html" ends with ".汀HTML".
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < tail.size(); ++i)
        if (lower(tail[i]) != lower(extension[i])) return false;
    return true;
}

std::optional<Language> languageOfSourcePath(std::string_view path) {
    for (const LanguageInfo& info : kLanguages)
        if (hasExtension(path, info.sourceExtension)) return info.language;
    return std::nullopt;
}

}  // namespace qingwu
