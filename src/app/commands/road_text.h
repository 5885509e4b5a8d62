#pragma once
// Small conversions the page's commands share: the core's UTF-8 text and
// CR LF lines against the widgets' QString, and the paths of the languages.

#include <QString>
#include <string>
#include <string_view>

#include "model/language.h"
#include "platform/text_conversion.h"

namespace qingwu::app {

// The information and monitor panes show lines, not line-end characters.
inline QString paneText(std::string_view text) {
    return fromCore(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The text after the last "/".
inline QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The path up to and including its last "/" (empty without one).
inline QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The path without the extension at its end, letters in either case.
inline QString withoutExtension(const QString& path, const QString& extension) {
    return path.endsWith(extension, Qt::CaseInsensitive) ? path.left(path.size() - extension.size()) : path;
}

// The dialogs' filter: "青梧(*.汀CSS)|*.汀CSS".
inline QString sourceFilter(Language language) {
    const QString ext = fromCore(languageInfo(language).sourceExtension);
    return QStringLiteral("青梧(*") + ext + QStringLiteral(")|*") + ext;
}

}  // namespace qingwu::app
