/*
 * Opens, saves and saves-as each language's source file through the window's dialogs. Three
 * per-language arrays, indexed by slot, hold the remembered path (without its extension) and the
 * open and save-as dialog titles. openSource and openSourceFile lead into loadSource, which asks
 * before replacing text that is already there. saveSource writes to the remembered path and asks
 * for one first when none is held. Each successful load or save tells UnsavedWork that the
 * language counts as saved.
 */
#include "commands/source_commands.h"

#include "project/source_file.h"
#include "document/project_document.h"
#include "commands/road_text.h"
#include "commands/unsaved_work.h"
#include "platform/languages.h"
#include "commands/page_shell.h"

namespace qingwu::app {
namespace {

// Asked only when the language's editor already holds text; a No leaves that text and the file
// untouched.
QString openQuestion() { return QStringLiteral("当前编辑区 ：已有内容！打开 后会将其清除！  你要执行吗？"); }

// Shared by saveSource and saveSourceAs, so both failures read the same: the path, then the reason
// from the core.
QString failedSave(const QString& path, const QString& reason) {
    return QStringLiteral("保存失败！\n") + path + QStringLiteral("：") + reason;
}

}  // namespace

// Each language's dialogs start with the plain command names as titles; after one of those dialogs
// has given a path, that language's later dialogs show a prompt instead.
SourceCommands::SourceCommands(PageShell& window, UnsavedWork& unsaved) : m_window(window), m_unsaved(unsaved) {
    m_openTitle.fill(QStringLiteral("打开"));
    m_saveTitle.fill(QStringLiteral("另存为"));
}

// Maps a language to its index in the three per-language arrays, so indexOf must stay below
// kLanguageCount.
std::size_t SourceCommands::slot(Language language) { return static_cast<std::size_t>(indexOf(language)); }

void SourceCommands::openSource(Language language) {
    const QString path = m_window.askOpenFileName(m_openTitle[slot(language)], sourceFilter(language));
    if (path.isEmpty()) {
        m_window.tell(QStringLiteral("您已取消了打开此文件！"));
        return;
    }
    // Set before the file is read, so the prompt title stays even when the load is declined or
    // fails.
    m_openTitle[slot(language)] = QStringLiteral("请选择您要打开的文件！");
    openSourceFile(language, path);
}

bool SourceCommands::openSourceFile(Language language, const QString& path) {
    const QString extension = sourceExtension(language);
    // With an extension of ".css", "/w/main.CSS" is remembered as "/w/main". A path without the
    // extension leaves it empty, so the next save asks where. It is remembered before loading, so
    // it stands even when the load is declined or fails.
    const qsizetype at = path.lastIndexOf(extension, -1, Qt::CaseInsensitive);
    m_remembered[slot(language)] = at < 0 ? QString() : path.left(at);

    // While the start page is up, it and the design window make way for this language's editor
    // before the text arrives.
    if (m_window.startPageShown()) {
        m_window.hideStartPage();
        m_window.hideDesignWindow();
        m_window.showEditor(language);
    }
    if (language == Language::Css) m_window.tell(m_remembered[slot(language)]);
    return loadSource(language, path);
}

void SourceCommands::openExample(Language language, const QString& path) {
    if (!loadSource(language, path)) return;
    m_window.hideStartPage();
    m_window.hideDesignWindow();
    m_window.hideComponentBox();
}

bool SourceCommands::loadSource(Language language, const QString& path) {
    // Read before resetText, because it decides both the question and whether the design window is
    // hidden afterwards.
    const bool hadText = !m_window.project().isEmpty(language);
    if (hadText && !m_window.askYesNo(openQuestion())) return false;
    // A file that cannot be read or deciphered is named to the user and the
    // editor keeps its text: showing an empty editor would look like an
    // empty file and invite saving over it.
    const SourceLoad load = loadSourceFile(toCore(path));
    if (!load.ok || load.source.undecipherable) {
        const QString reason = load.ok ? QStringLiteral("文件无法解密：不是本程序保存的文件，或文件已损坏")
                                       : fromCore(load.error);
        m_window.warn(QStringLiteral("打开失败！\n") + path + QStringLiteral("：") + reason);
        return false;
    }
    m_window.project().resetText(language, load.source.text);
    if (hadText) m_window.hideDesignWindow();
    if (load.source.damagedText) {
        m_window.warn(path + QStringLiteral("：文件中有无法识别的文字，已用替换符号代替"));
    }

    // markSaved comes last, so the text just loaded counts as unchanged.
    m_window.project().setFileName(language, fileNameOf(path));
    m_window.setCurrentLanguage(languageCode(language));
    m_window.enableCompiling();
    m_window.showProjectPage(language);
    m_unsaved.markSaved(language);
    return true;
}

// error is written only on failure; callers pass a local they read only then.
bool SourceCommands::writeSource(Language language, const QString& path, QString* error) {
    const FileResult written = saveSourceFile(toCore(path), m_window.project().text(language));
    if (!written.ok) *error = fromCore(written.error);
    return written.ok;
}

bool SourceCommands::saveSource(Language language) {
    // A reference into m_remembered, so setting or clearing it here changes what the next save and
    // rememberedPath see.
    QString& remembered = m_remembered[slot(language)];
    if (remembered.isEmpty()) {
        // The first save asks where and under which name (the source's file name
        // proposed) and asks before it replaces a file. A cancelled prompt
        // stops here: nothing is written, and the next save asks again.
        const QString chosen = m_window.askNewFileName(QStringLiteral("请选择您要保存的路劲！"), sourceFilter(language),
                                                       sourceExtension(language), m_window.project().fileName(language));
        if (chosen.isEmpty()) {
            m_window.tell(QStringLiteral("您已经取消了保存，文件没有写出。"));
            return false;
        }
        remembered = withoutExtension(chosen, sourceExtension(language));
        m_window.project().setFileName(language, fileNameOf(chosen));
    }
    const QString path = remembered + sourceExtension(language);
    QString error;
    if (!writeSource(language, path, &error)) {
        m_window.tell(failedSave(path, error));
        // The next save asks for a folder again instead of failing the same way.
        remembered.clear();
        return false;
    }
    m_unsaved.markSaved(language);
    // The hook runs only after a successful write and after markSaved.
    if (m_afterSave) m_afterSave(language);
    return true;
}

// Writes a copy: the remembered path, the file name and the saved mark stay as they were, so a
// later save still goes to the old place.
void SourceCommands::saveSourceAs(Language language) {
    const QString path =
        m_window.askSaveFileName(m_saveTitle[slot(language)], sourceFilter(language), sourceExtension(language));
    if (path.isEmpty()) {
        m_window.tell(QStringLiteral("你已经取消了保存文件！"));
        return;
    }
    m_saveTitle[slot(language)] = QStringLiteral("请选择要保存的路劲");
    QString error;
    if (writeSource(language, path, &error)) {
        m_window.tell(QStringLiteral("保存成功！"));
    } else {
        m_window.tell(failedSave(path, error));
    }
}

}  // namespace qingwu::app
