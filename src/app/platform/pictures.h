#pragma once
// The program's own pictures, painted in code: the lower toolbar's 16x16
// buttons and the six language pictures of the start page.

#include <QIcon>
#include <QPixmap>

#include "platform/syntax.h"

namespace qingwu::app {

inline constexpr int kLowerToolbarButtonCount = 15;

QIcon lowerToolbarPicture(int index);
QPixmap startPicture(Language language, QSize size);
// The program's own picture (window icon): a parasol-tree leaf on a page,
// the same drawing as data/icons/qingwu.svg.
QIcon programPicture();

}  // namespace qingwu::app
