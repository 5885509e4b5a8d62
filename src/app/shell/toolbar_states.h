#pragma once
// Which toolbar buttons are enabled at each moment of the shell: a table of
// data applied to the two toolbars.

#include <QList>

#include "commands/shell_moment.h"

class QAction;

namespace qingwu::app {

// upper: the 14 actions of the upper toolbar; compile: lower button 13.
void applyToolbarState(ShellMoment moment, const QList<QAction*>& upper, QAction* compile);

}  // namespace qingwu::app
