#pragma once
// What the shell knows of each of the six languages beyond the core's table
// (its code, source extension and editor name): its project tab, its start
// picture and when a start changes the current language.

#include <QString>

#include "platform/syntax.h"
#include "platform/text_conversion.h"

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

// currentLanguage's value for the language: "HTML", "CSS", "JS", ...
inline QString languageCode(Language language) { return fromCore(::qingwu::languageInfo(language).value); }

// The language a code ("HTML", "CSS", ...) names; HTML for any other text.
inline Language languageOfCode(const QString& code) {
    for (Language language : allLanguages())
        if (languageCode(language) == code) return language;
    return Language::Html;
}

// ".汀CSS", ...
inline QString sourceExtension(Language language) { return fromCore(::qingwu::languageInfo(language).sourceExtension); }

inline QString editorName(Language language) { return fromCore(::qingwu::languageInfo(language).editorName); }

}  // namespace qingwu::app
