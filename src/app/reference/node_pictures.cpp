#include "reference/node_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qingwu::app {
namespace {

// Painted at twice the size and shown at 16x16, so they stay sharp on dense
// screens; the painters work in 16x16 coordinates.
constexpr int kScale = 2;

const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 246);
const QColor kCover(52, 108, 196);
const QColor kFolder(232, 184, 72);
const QColor kLeaf(46, 140, 80);

void pen(QPainter& p, const QColor& colour, qreal width = 1.0) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A closed book: a blue cover with pages showing along its right edge.
void book(QPainter& p) {
    pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2.5, 10, 12));
    p.setBrush(kCover);
    p.drawRect(QRectF(2.5, 1.5, 10, 12));
    pen(p, kPaper, 1.2);
    p.drawLine(QPointF(5, 5), QPointF(10, 5));
    p.drawLine(QPointF(5, 7.5), QPointF(9, 7.5));
}

void folder(QPainter& p) {
    pen(p, kInk);
    p.setBrush(kFolder.darker(112));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(kFolder);
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// A card with a small green leaf: one keyword and its description.
void leafCard(QPainter& p) {
    pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    QPainterPath leaf;
    leaf.moveTo(5, 12);
    leaf.cubicTo(5, 7, 8, 4.5, 11.5, 4);
    leaf.cubicTo(11.5, 8.5, 9, 11.5, 5, 12);
    pen(p, kLeaf.darker(130), 0.8);
    p.setBrush(kLeaf);
    p.drawPath(leaf);
    pen(p, kPaper, 0.8);
    p.drawLine(QPointF(5.5, 11.5), QPointF(10, 6));
}

}  // namespace

QIcon nodePicture(NodePicture picture) {
    QPixmap pixmap(16 * kScale, 16 * kScale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    switch (picture) {
        case NodePicture::Root: book(p); break;
        case NodePicture::Group: folder(p); break;
        case NodePicture::Keyword: leafCard(p); break;
    }
    p.end();
    pixmap.setDevicePixelRatio(kScale);
    return QIcon(pixmap);
}

}  // namespace qingwu::app
