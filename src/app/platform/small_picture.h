#pragma once
// Small pictures painted in code: painted at twice their size and shown at
// 16x16, so they stay sharp on dense screens. Painters work in 16x16
// coordinates with the program's few picture colours.

#include <QColor>
#include <QIcon>
#include <QPainter>

namespace qingwu::app {

namespace ink {
inline const QColor kInk(40, 48, 64);
inline const QColor kPaper(250, 250, 246);
inline const QColor kFolder(232, 184, 72);
inline const QColor kBlue(52, 108, 196);
inline const QColor kGreen(46, 140, 80);
inline const QColor kRed(196, 60, 52);
}  // namespace ink

// A round-capped pen of the colour and width.
void setInk(QPainter& p, const QColor& colour, qreal width = 1.0);

// A 16x16 icon that `paint` draws.
using SmallPainter = void (*)(QPainter&);
QIcon smallPicture(SmallPainter paint);

}  // namespace qingwu::app
