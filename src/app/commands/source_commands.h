#pragma once
// Open, save and save-as of the five languages beside the page (style
// sheets, scripts, server pages): enciphered files holding the editor's text.

#include <QString>
#include <array>
#include <functional>

#include "platform/syntax.h"

namespace qingwu::app {

class PageShell;
class UnsavedWork;

class SourceCommands {
public:
    SourceCommands(PageShell& window, UnsavedWork& unsaved);

    void openSource(Language language);
    // Opens the file as "打开" does once its dialog gave it (also for a
    // file named on the command line). False when it was not opened.
    bool openSourceFile(Language language, const QString& path);
    // Reads a file into the language's editor (also for the examples list).
    // False when the user kept the editor's text or the file was not read.
    bool loadSource(Language language, const QString& path);
    // An example source opens into its language's editor and page, in front
    // of the start page and the design window; saving it asks where.
    void openExample(Language language, const QString& path);
    // False when nothing was written.
    bool saveSource(Language language);
    void saveSourceAs(Language language);

    // The file's path without its extension, set by opening and by the first
    // save; empty until then.
    QString rememberedPath(Language language) const { return m_remembered[slot(language)]; }
    // Called after every successful save of a language's file.
    void setAfterSave(std::function<void(Language)> afterSave) { m_afterSave = std::move(afterSave); }
    // Work restored from a recovery copy is saved nowhere yet.
    void forgetPlace(Language language) { m_remembered[slot(language)].clear(); }

private:
    static std::size_t slot(Language language);
    bool writeSource(Language language, const QString& path, QString* error);

    PageShell& m_window;
    UnsavedWork& m_unsaved;
    std::array<QString, kLanguageCount> m_remembered;
    std::array<QString, kLanguageCount> m_openTitle;
    std::array<QString, kLanguageCount> m_saveTitle;
    std::function<void(Language)> m_afterSave;
};

}  // namespace qingwu::app
