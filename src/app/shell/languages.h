#pragma once
// What the shell knows of each of the six languages: its code, its project
// tab, its editor and the extension of its files.

#include <QString>

#include "platform/syntax.h"

namespace qingwu::app {

struct LanguageInfo {
    Language language;
    const char* code;            // currentLanguage: "HTML", "CSS", "JS", ...
    const char* tabCaption;      // the project page's caption at start-up
    const char* editorName;      // the editor's control name
    const char* pictureCaption;  // caption on the start page
    const char* extension;       // appended to a started file's name
    bool setsLanguageBeforeAsking;
};

const LanguageInfo& languageInfo(Language language);
Language languageAt(int index);
int indexOf(Language language);

inline QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace qingwu::app
