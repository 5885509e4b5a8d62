/*
 * Wraps Qt's message, input, file and folder dialogs for the program. It turns its flag values
 * into buttons, clicked buttons into Answer values, and its "label|pattern" filters into Qt
 * filters. A process-wide DialogAnswerers, replaced by setDialogAnswerers, is checked first by
 * messageBox and by the file and folder dialogs. When set, it answers in place of any dialog.
 * askNewFilePath builds on saveFileDialog and messageBox to confirm replacing an existing file.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace qingwu::app {
namespace {

DialogAnswerers& answerers() {
    // The function-local static is built on first use and shared by every call.
    static DialogAnswerers kAnswerers;
    return kAnswerers;
}

const QString& programName() {
    static const QString kName = QStringLiteral("青梧2.2");
    return kName;
}

// Ok and OkWarning both fall through to a single Ok button; only the two question flags get Yes
// and No, and Cancel is added for YesNoCancelWarning alone.
QMessageBox::StandardButtons buttonsFor(MessageFlags flags) {
    switch (flags) {
        case MessageFlags::YesNoCancelWarning:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageFlags::YesNoWarning:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageFlags::Ok:
        case MessageFlags::OkWarning:
            break;
    }
    return QMessageBox::Ok;
}

// Any result other than Yes, No or Cancel reads as Answer::Ok, including the Ok button.
Answer answerFor(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

}  // namespace

void setDialogAnswerers(DialogAnswerers given) { answerers() = std::move(given); }

Answer messageBox(QWidget* parent, const QString& text, MessageFlags flags, const QString& title) {
    if (answerers().message) return answerers().message(text, flags, title);
    // Only MessageFlags::Ok has no icon; OkWarning and both question flags show the warning icon.
    const QMessageBox::Icon icon = flags == MessageFlags::Ok ? QMessageBox::NoIcon : QMessageBox::Warning;
    QMessageBox box(icon, title.isEmpty() ? programName() : title, text, buttonsFor(flags), parent);
    box.setWindowModality(Qt::ApplicationModal);
    return answerFor(box.exec());
}

std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                const QString& initialText) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initialText);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList pairs;
    // Steps over label and pattern pairs; a trailing label with no patterns is dropped. For
    // example, "A|*.a;*.b" becomes "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A name that shows its patterns already ("青梧(*.汀HTML)") is not given them twice.
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        pairs << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return pairs.join(QStringLiteral(";;"));
}

QString openFileDialog(QWidget* parent, const QString& title, const QString& filter) {
    if (answerers().file) return answerers().file(FileDialogKind::Open, title, filter);
    return QFileDialog::getOpenFileName(parent, title, QString(), qtFileFilter(filter));
}

QString saveFileDialog(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExtension,
                       const QString& proposedName, bool callerConfirms) {
    // With callerConfirms the Qt dialog skips its own overwrite question, because askNewFilePath
    // asks instead.
    const QFileDialog::Options options = callerConfirms ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
    QString path = answerers().file
                       ? answerers().file(FileDialogKind::Save, title, filter)
                       : QFileDialog::getSaveFileName(parent, title, proposedName, qtFileFilter(filter), nullptr, options);
    // The extension test ignores case: "page" with ".x" becomes "page.x", while "PAGE.X" stays as
    // it is. A cancelled, empty path stays empty.
    if (!path.isEmpty() && !path.endsWith(defaultExtension, Qt::CaseInsensitive)) path += defaultExtension;
    return path;
}

QString askNewFilePath(QWidget* parent, const QString& title, const QString& filter, const QString& extension,
                       const QString& proposedName, const QString& alsoReplaced) {
    const QString path = saveFileDialog(parent, title, filter, extension, proposedName, true);
    // A cancel or a path that does not exist yet returns at once; only an existing file leads to
    // the question.
    if (path.isEmpty() || !QFileInfo::exists(path)) return path;
    const QString what = alsoReplaced.isEmpty() ? QStringLiteral("“%1”已经存在。").arg(path)
                                                : QStringLiteral("“%1”已经存在（还有它旁边的 %2）。").arg(path, alsoReplaced);
    const Answer answer = messageBox(parent, what + QStringLiteral("\n要替换它吗？"), MessageFlags::YesNoWarning,
                                     QStringLiteral("替换文件"));
    // Any answer but Yes gives an empty path, which callers treat as a cancel.
    return answer == Answer::Yes ? path : QString();
}

QString browseForFolder(QWidget* parent, const QString& prompt) {
    // The answerer receives the prompt as its title and an empty filter.
    if (answerers().file) return answerers().file(FileDialogKind::Folder, prompt, QString());
    return QFileDialog::getExistingDirectory(parent, prompt);
}

}  // namespace qingwu::app
