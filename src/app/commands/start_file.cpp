/*
 * Turns a command-line path into a StartOpen. A folder or the site file leads to the site's home
 * page. A known source extension picks a language, and the page's own language opens as a project.
 * Anything else becomes a refusal message. openAtStart then hands the result to the project or
 * source commands, or shows it as a warning.
 */
#include "commands/start_file.h"

#include <QDir>
#include <QFileInfo>

#include "commands/page_road.h"
#include "commands/page_shell.h"
#include "model/language.h"
#include "platform/languages.h"
#include "project/site.h"

namespace qingwu::app {
namespace {

// The first language's extension is named apart from the rest: extensions A, B and C give "(A)"
// and "(B、C)".
QString whatOpens() {
    QStringList extensions;
    for (Language language : allLanguages()) extensions << sourceExtension(language);
    return QStringLiteral("青梧能打开网页项目（%1）、源文件（%2）和网站文件夹。")
        .arg(extensions.first(), extensions.mid(1).join(QStringLiteral("、")));
}

// A refusal carries only its message; the file stays empty and the language stays at its default.
StartOpen refused(const QString& message) { return {StartOpen::Kind::Refused, {}, Language::Html, message}; }

// A site folder opens its home page: the page the site file names, else
// its first page.
StartOpen siteHome(const QString& folder) {
    const Site site = readSite(toCore(folder));
    if (site.pages.empty())
        return refused(QStringLiteral("“%1”里没有网页项目，不是网站文件夹。\n").arg(QDir::toNativeSeparators(folder)) +
                       whatOpens());
    return {StartOpen::Kind::Project, fromCore(pageProjectPath(site, site.home)), Language::Html, {}};
}

}  // namespace

// {"-x", "page"} gives "page"; {"--", "-odd"} gives "-odd"; a trailing "--" gives an empty path,
// because value past the end returns an empty string.
QString startPathOf(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--")) return arguments.value(i + 1);
        if (!arguments[i].startsWith(u'-')) return arguments[i];
    }
    return {};
}

StartOpen startOpenOf(const QString& path) {
    if (path.isEmpty()) return {};
    // A relative path resolves against the working folder; the path put in the result has "." and
    // ".." cleaned away.
    const QFileInfo info(QDir::current(), path);
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    if (!info.exists()) return refused(QStringLiteral("找不到“%1”：没有这个文件或文件夹。").arg(path));
    if (info.isDir()) return siteHome(absolute);
    // The site file stands for its folder, so it opens the same home page as the folder would.
    if (info.fileName() == fromCore(kSiteFileName)) return siteHome(info.absolutePath());
    const std::optional<Language> language = languageOfSourcePath(toCore(info.fileName()));
    // A name with a known extension is still refused when it is not a regular file.
    if (!language || !info.isFile())
        return refused(QStringLiteral("打不开“%1”：不是青梧的文件。\n").arg(path) + whatOpens());
    if (*language == Language::Html) return {StartOpen::Kind::Project, absolute, Language::Html, {}};
    return {StartOpen::Kind::Source, absolute, *language, {}};
}

void openAtStart(const StartOpen& open, PageRoad& road, PageShell& window) {
    switch (open.kind) {
        case StartOpen::Kind::Project: road.projects().openProjectFile(open.file); break;
        case StartOpen::Kind::Source: road.sources().openSourceFile(open.language, open.file); break;
        case StartOpen::Kind::Refused: window.warn(open.message); break;
        case StartOpen::Kind::Nothing: break;
    }
}

}  // namespace qingwu::app
