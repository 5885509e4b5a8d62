#pragma once
// The operating system's name and the pixel allowances chosen by it. Only
// "Windows XP" changes the allowances, so on Linux they are always the
// second set; the name is kept for the design surface, which asks the same.

#include <QString>

namespace qingwu::app {

struct Allowances {
    int infoWidth = 11;
    int infoHeight = 10;
    int right = 0;
    int top = 0;
};

// The running system's name ("Debian GNU/Linux 12 (bookworm)"), or previous
// when the system cannot be asked.
QString osDisplayName(const QString& previous);
bool isWindowsXp(const QString& osName);
Allowances allowancesFor(const QString& osName);

}  // namespace qingwu::app
