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

}  // namespace qingwu::app
