#pragma once
// Modal dialogs: message boxes with the flags the program uses, the input
// box, and the file and folder dialogs.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qingwu::app {

enum class MessageFlags {
    Ok = 0,
    OkWarning = 48,
    YesNoCancelWarning = 51,
    YesNoWarning = 52,
};

enum class Answer { Ok, Yes, No, Cancel };

// An empty title gives the program's name.
Answer messageBox(QWidget* parent, const QString& text, MessageFlags flags = MessageFlags::Ok,
                  const QString& title = {});

// The text typed, or nothing when the box was cancelled.
std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                const QString& initialText);

// filter: label and pattern joined by "|" ("网页|*.html"), several pairs
// joined the same way. Both return an empty path when cancelled.
QString openFileDialog(QWidget* parent, const QString& title, const QString& filter);
// The default extension (".汀CSS") is appended when the name does not end
// with it (letters in either case), so companion files always have a name.
// `proposedName` is the name (or path) the dialog starts with; with
// `callerConfirms` the caller asks before replacing a file, not the dialog.
QString saveFileDialog(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExtension,
                       const QString& proposedName = {}, bool callerConfirms = false);
QString browseForFolder(QWidget* parent, const QString& prompt);

// The file a first save writes: asked for with `proposedName`, and confirmed
// with the user before it replaces a file that is already there (named in
// the question, with `alsoReplaced` when a second file goes with it). Empty
// when cancelled or when the user would not replace the file.
QString askNewFilePath(QWidget* parent, const QString& title, const QString& filter, const QString& extension,
                       const QString& proposedName, const QString& alsoReplaced = {});

// Tests answer the message boxes and the file and folder dialogs without
// opening them: while an answerer is set, it gives the answer or the path
// (empty: cancelled) instead of the dialog. Unset answerers open the real
// dialogs.
enum class FileDialogKind { Open, Save, Folder };
struct DialogAnswerers {
    std::function<Answer(const QString& text, MessageFlags flags, const QString& title)> message;
    std::function<QString(FileDialogKind kind, const QString& title, const QString& filter)> file;
};
void setDialogAnswerers(DialogAnswerers answerers);

// "网页|*.html|全部|*" -> "网页 (*.html);;全部 (*)"
QString qtFileFilter(const QString& filter);

}  // namespace qingwu::app
