/*
 * Gets the running system's name from QSysInfo, keeping the previous name when none or "unknown"
 * comes back, and chooses pixel allowances by that name.
 */
#include "shell/os_name.h"

#include <QSysInfo>

namespace qingwu::app {

QString osDisplayName(const QString& previous) {
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty() || name == QStringLiteral("unknown")) return previous;
    return name;
}

bool isWindowsXp(const QString& osName) { return osName.contains(QStringLiteral("Windows XP")); }

Allowances allowancesFor(const QString& osName) {
    if (isWindowsXp(osName)) return {0, 0, 9, 8};
    return {};
}

}  // namespace qingwu::app
