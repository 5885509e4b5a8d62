#pragma once
// Modal dialogs: message boxes with the flags the program uses, the input
// box, and the file and folder dialogs.

#include <QString>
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
// The default extension (".汀CSS") is appended when the name has none.
QString saveFileDialog(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExtension);
QString browseForFolder(QWidget* parent, const QString& prompt);

// "网页|*.html|全部|*" -> "网页 (*.html);;全部 (*)"
QString qtFileFilter(const QString& filter);

}  // namespace qingwu::app
