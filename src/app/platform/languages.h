#pragma once
// What the shell knows of each of the six languages beyond the core's table
// (its code, source extension and editor name): its project tab, its start
// picture and when a start changes the current language.

#include <QString>

#include "platform/syntax.h"

namespace qingwu::app {

struct ShellLanguage {
    Language language;
    const char* tabCaption;      // the project page's caption at start-up
    const char* pictureCaption;  // caption on the start page
    bool setsLanguageBeforeAsking;
};

const ShellLanguage& shellLanguage(Language language);
Language languageAt(int index);
int indexOf(Language language);

inline QString utf8(const char* text) { return QString::fromUtf8(text); }

inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// currentLanguage's value for the language: "HTML", "CSS", "JS", ...
inline QString languageCode(Language language) { return utf8(::qingwu::languageInfo(language).value); }

// The language a code ("HTML", "CSS", ...) names; HTML for any other text.
inline Language languageOfCode(const QString& code) {
    for (Language language : allLanguages())
        if (languageCode(language) == code) return language;
    return Language::Html;
}

// ".汀CSS", ...
inline QString sourceExtension(Language language) { return utf8(::qingwu::languageInfo(language).sourceExtension); }

inline QString editorName(Language language) { return utf8(::qingwu::languageInfo(language).editorName); }

}  // namespace qingwu::app
