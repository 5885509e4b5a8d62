/*
 * Paints each icon into a transparent 32x32 pixmap scaled by two, so painters draw in 16x16 units,
 * then gives the pixmap a device pixel ratio of 2 so it shows at 16x16.
 */
#include "platform/small_picture.h"

#include <QPixmap>

namespace qingwu::app {

namespace {
constexpr int kScale = 2;
}  // namespace

void setInk(QPainter& p, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QIcon smallPicture(SmallPainter paint) {
    QPixmap pixmap(16 * kScale, 16 * kScale);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives only in this block, so painting has ended before the pixmap is marked
        // and wrapped.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kScale, kScale);
        paint(p);
    }
    pixmap.setDevicePixelRatio(kScale);
    return QIcon(pixmap);
}

}  // namespace qingwu::app
