/*
 * Paints the reference tree's three node pictures with plain QPainter calls and turns each painter
 * function into an icon through smallPicture; nodePicture picks the painter by NodePicture value.
 */
#include "reference/node_pictures.h"

#include <QPainterPath>

#include "platform/small_picture.h"

namespace qingwu::app {
namespace {

using ink::kInk;
using ink::kPaper;
const QColor& kCover = ink::kBlue;
const QColor& kLeaf = ink::kGreen;

// A closed book: a blue cover with pages showing along its right edge.
void book(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kPaper);
    // The paper rectangle is drawn first, two units right of and one below the cover, so the cover
    // hides all of it but a strip along its right and bottom edges.
    p.drawRect(QRectF(4.5, 2.5, 10, 12));
    p.setBrush(kCover);
    p.drawRect(QRectF(2.5, 1.5, 10, 12));
    setInk(p, kPaper, 1.2);
    p.drawLine(QPointF(5, 5), QPointF(10, 5));
    p.drawLine(QPointF(5, 7.5), QPointF(9, 7.5));
}

void folder(QPainter& p) {
    setInk(p, kInk);
    // The back is a darker shade of the folder colour, with a tab at its top left; the front
    // rectangle, drawn after it, covers its lower part.
    p.setBrush(ink::kFolder.darker(112));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(ink::kFolder);
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// A card with a small green leaf: one keyword and its description.
void leafCard(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    QPainterPath leaf;
    leaf.moveTo(5, 12);
    leaf.cubicTo(5, 7, 8, 4.5, 11.5, 4);
    leaf.cubicTo(11.5, 8.5, 9, 11.5, 5, 12);
    setInk(p, kLeaf.darker(130), 0.8);
    p.setBrush(kLeaf);
    p.drawPath(leaf);
    setInk(p, kPaper, 0.8);
    p.drawLine(QPointF(5.5, 11.5), QPointF(10, 6));
}

}  // namespace

QIcon nodePicture(NodePicture picture) {
    switch (picture) {
        case NodePicture::Root: return smallPicture(book);
        case NodePicture::Group: return smallPicture(folder);
        case NodePicture::Keyword: return smallPicture(leafCard);
    }
    // Reached only by a value outside the three cases, which gives a null icon.
    return {};
}

}  // namespace qingwu::app
