/*
 * Reads and writes the grid choice as two keys of an INI file. Reading falls back to a hidden grid
 * and the default size, and a stored size outside kGridSizes is ignored.
 */
#include "platform/design_grid_choice.h"

#include <QSettings>
#include <algorithm>

namespace qingwu::app {

namespace {

const QString kShownKey = QStringLiteral("DesignGrid/Shown");
const QString kSizeKey = QStringLiteral("DesignGrid/Size");

}  // namespace

DesignGridChoice designGridChoice(const QString& choicesFile) {
    const QSettings choices(choicesFile, QSettings::IniFormat);
    DesignGridChoice choice;
    choice.shown = choices.value(kShownKey, false).toBool();
    const int size = choices.value(kSizeKey, kDefaultGridSize).toInt();
    // A stored 12 is not among 4, 8, 10, 16 and 20, so the size stays 8.
    if (std::find(kGridSizes.begin(), kGridSizes.end(), size) != kGridSizes.end()) choice.size = size;
    return choice;
}

bool rememberDesignGridChoice(const QString& choicesFile, const DesignGridChoice& choice) {
    QSettings choices(choicesFile, QSettings::IniFormat);
    choices.setValue(kShownKey, choice.shown);
    choices.setValue(kSizeKey, choice.size);
    // Syncing writes at once, so status() can report a failed write as false.
    choices.sync();
    return choices.status() == QSettings::NoError;
}

}  // namespace qingwu::app
