#pragma once
// The program's own pictures, painted in code: the lower toolbar's 16x16
// buttons, the checker's severities and the six language pictures of the
// start page.

#include <QIcon>
#include <QPixmap>

#include "platform/syntax.h"

namespace qingwu::app {

inline constexpr int kLowerToolbarButtonCount = 16;

QIcon lowerToolbarPicture(int index);
// A problem's severity: 0 错误, 1 警告, 2 提示.
QIcon severityPicture(int level);
QPixmap startPicture(Language language, QSize size);
// The program's own picture (window icon): a parasol-tree leaf on a page,
// the same drawing as data/icons/qingwu.svg.
QIcon programPicture();

}  // namespace qingwu::app
