/*
 * Draws the program's pictures with QPainter: small toolbar and severity pictures through
 * smallPicture, a start picture for each language, and the program's own icon. The small painters
 * draw with coordinates between 0 and 16, using the shared ink colours and setInk. Arrays map
 * toolbar button indexes and severity levels to painters. Both lookups use at(), so an index out
 * of range throws instead of drawing.
 */
#include "platform/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "platform/small_picture.h"
#include "platform/languages.h"

namespace qingwu::app {
namespace {

using ink::kBlue;
using ink::kFolder;
using ink::kGreen;
using ink::kInk;
using ink::kPaper;
using ink::kRed;

// The page outline has its top-right corner cut off by `fold` units; the two lines afterwards draw
// the folded flap inside that corner.
void page(QPainter& p, QRectF box) {
    QPainterPath path;
    const qreal fold = 3.5;
    path.moveTo(box.topLeft());
    path.lineTo(box.right() - fold, box.top());
    path.lineTo(box.right(), box.top() + fold);
    path.lineTo(box.bottomRight());
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    p.setBrush(kPaper);
    setInk(p, kInk);
    p.drawPath(path);
    p.drawLine(QPointF(box.right() - fold, box.top()), QPointF(box.right() - fold, box.top() + fold));
    p.drawLine(QPointF(box.right() - fold, box.top() + fold), QPointF(box.right(), box.top() + fold));
}

// A single page placed from 3.5 to 12.5 across, leaving equal space on both sides.
void blankPage(QPainter& p) { page(p, QRectF(3.5, 1.5, 9, 13)); }

void openFolder(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kFolder.darker(115));
    // The back of the folder is darker, and the front panel is slanted so the folder reads as
    // open.
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({{4, 7.5}, {15, 7.5}, {12.5, 13.5}, {1.5, 13.5}}));
}

void arrowPage(QPainter& p) {
    // The page is pushed left to leave room for the green arrow from x 7 to 14 along y 10, whose
    // two head strokes meet at the tip.
    page(p, QRectF(1.5, 1.5, 9, 13));
    setInk(p, kGreen, 1.6);
    p.drawLine(QPointF(7, 10), QPointF(14, 10));
    p.drawLine(QPointF(11.5, 7.5), QPointF(14, 10));
    p.drawLine(QPointF(11.5, 12.5), QPointF(14, 10));
}

void floppy(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kBlue);
    // The disk body has its top-right corner cut, with the shutter and label drawn over it
    // afterwards.
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void twoPages(QPainter& p) {
    // The second page is drawn later, so it covers the lower right of the first.
    page(p, QRectF(1.5, 1.5, 8, 10));
    page(p, QRectF(6.5, 4.5, 8, 10));
}

void scissors(QPainter& p) {
    setInk(p, kInk, 1.2);
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10));
    // The scissor handles are drawn as rings, without fill.
    p.setBrush(Qt::NoBrush);
    setInk(p, kRed, 1.3);
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
}

void table(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    // The header row is filled half a unit inside the outline so the frame lines stay visible.
    p.fillRect(QRectF(2, 3, 12, 3), kBlue.lighter(150));
    for (qreal y : {6.0, 9.5}) p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
    for (qreal x : {6.0, 10.5}) p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
}

void turningArrow(QPainter& p, bool right) {
    // The left arrow is the right one mirrored: translating by 16 and then scaling by -1 maps x to
    // 16 - x, so the tip at 15 lands at 1.
    if (!right) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setBrush(Qt::NoBrush);
    setInk(p, kBlue, 1.8);
    QPainterPath path;
    path.moveTo(3, 14);
    path.lineTo(3, 9);
    // The curve bends the vertical stem into the horizontal shaft, which the filled head then caps
    // at x 11 to 15.
    path.cubicTo(3, 5.5, 5, 4.5, 8, 4.5);
    path.lineTo(12, 4.5);
    p.drawPath(path);
    p.setBrush(kBlue);
    setInk(p, kBlue, 1.0);
    p.drawPolygon(QPolygonF({{11, 1}, {15, 4.5}, {11, 8}}));
}

void arrowRight(QPainter& p) { turningArrow(p, true); }

void arrowLeft(QPainter& p) { turningArrow(p, false); }

void binoculars(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kInk.lighter(180));
    p.drawRect(QRectF(2, 3.5, 4, 6));
    p.drawRect(QRectF(10, 3.5, 4, 6));
    // This third rectangle is the bridge between the two barrels.
    p.drawRect(QRectF(6, 5.5, 4, 3));
    p.setBrush(kBlue.lighter(140));
    p.drawEllipse(QPointF(4, 11.5), 3, 3);
    p.drawEllipse(QPointF(12, 11.5), 3, 3);
}

void lines(QPainter& p, Qt::Alignment alignment) {
    setInk(p, kInk, 1.4);
    const std::array<qreal, 4> widths{12, 8, 12, 6};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const qreal w = widths[i];
        qreal left = 2;
        // Four lines of widths 12, 8, 12 and 6 lie at y 3, 6.5, 10 and 13.5. Left-aligned lines
        // start at 2, and centred ones start at 8 - w/2, so width 8 starts at 4. Right-aligned
        // lines end at 14, so width 6 starts at 8.
        if (alignment == Qt::AlignHCenter) left = 8 - w / 2;
        if (alignment == Qt::AlignRight) left = 14 - w;
        const qreal y = 3 + 3.5 * static_cast<qreal>(i);
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
}

void linesLeft(QPainter& p) { lines(p, Qt::AlignLeft); }

void linesCentred(QPainter& p) { lines(p, Qt::AlignHCenter); }

void linesRight(QPainter& p) { lines(p, Qt::AlignRight); }

void buildingBlocks(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kRed);
    p.drawRect(QRectF(1.5, 9.5, 5, 5));
    p.setBrush(kGreen);
    p.drawRect(QRectF(9.5, 9.5, 5, 5));
    p.setBrush(kFolder);
    p.drawRect(QRectF(5.5, 2.5, 5, 5));
    setInk(p, kBlue, 1.3);
    // Short blue strokes join the top block to the two lower blocks, and the two lower blocks to
    // each other.
    p.drawLine(QPointF(5, 8), QPointF(3.5, 9));
    p.drawLine(QPointF(11, 8), QPointF(12.5, 9));
    p.drawLine(QPointF(7, 12), QPointF(9, 12));
}

void penOnPad(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 3.5, 9, 11));
    for (qreal y : {7.0, 9.5, 12.0}) p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
    setInk(p, kInk, 1.0);
    p.setBrush(kFolder);
    // The pen's body is a slanted polygon whose nib reaches down to about (6.8, 9.8) on the pad.
    p.drawPolygon(QPolygonF({{13, 0.8}, {15.2, 3}, {9, 9.2}, {6.8, 9.8}, {7.4, 7.6}}));
}

// A page with a green tick on it: the page checked.
void tickedPage(QPainter& p) {
    page(p, QRectF(1.5, 1.5, 10, 13));
    setInk(p, kInk, 1.0);
    for (qreal y : {5.0, 7.5}) p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
    setInk(p, kGreen, 2.2);
    // The tick is drawn last, so it crosses over the page's edge and its lines.
    p.drawPolyline(QPolygonF({{6.5, 10.5}, {9, 13.5}, {14.5, 6.5}}));
}

// 错误: a red disc with a white cross.
void errorSign(QPainter& p) {
    setInk(p, kRed.darker(130));
    p.setBrush(kRed);
    // A disc of radius 6.5 about (8, 8) spans from 1.5 to 14.5 in both directions.
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    setInk(p, Qt::white, 1.8);
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

// 警告: an amber triangle with "!".
void warningSign(QPainter& p) {
    setInk(p, kInk);
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({{8, 1.5}, {14.8, 14}, {1.2, 14}}));
    setInk(p, kInk, 1.6);
    p.drawLine(QPointF(8, 6), QPointF(8, 9.5));
    // This point is the dot of the "!" below its stroke.
    p.drawPoint(QPointF(8, 12));
}

// 提示: a blue disc with "i".
void hintSign(QPainter& p) {
    setInk(p, kBlue.darker(130));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    setInk(p, Qt::white, 1.8);
    // This point is the dot of the "i" above its stroke.
    p.drawPoint(QPointF(8, 4.8));
    p.drawLine(QPointF(8, 7.5), QPointF(8, 11.5));
}

// In the order of the lower toolbar's buttons.
const std::array<SmallPainter, kLowerToolbarButtonCount> kLowerPictures{
    blankPage, openFolder, arrowPage, floppy,       twoPages,   scissors,       table,    arrowRight,
    arrowLeft, binoculars, linesLeft, linesCentred, linesRight, buildingBlocks, penOnPad,   tickedPage,
};

// Indexed by severity level: 0 for an error, 1 for a warning, 2 for a hint.
const std::array<SmallPainter, 3> kSeverityPictures{errorSign, warningSign, hintSign};

// Each language's picture: a page with a coloured band and the language's
// name on it.
const std::array<QColor, kLanguageCount> kLanguageColours{
    QColor(214, 86, 42),  QColor(38, 112, 190), QColor(226, 176, 30),
    QColor(108, 72, 160), QColor(40, 140, 120), QColor(92, 100, 170),
};

}  // namespace

// The index must be below kLowerToolbarButtonCount, or at() throws.
QIcon lowerToolbarPicture(int index) { return smallPicture(kLowerPictures.at(static_cast<std::size_t>(index))); }

QIcon severityPicture(int level) { return smallPicture(kSeverityPictures.at(static_cast<std::size_t>(level))); }

QPixmap startPicture(Language language, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour is chosen by the language's index, so kLanguageColours follows the order of the
    // Language values.
    const QColor colour = kLanguageColours[static_cast<std::size_t>(indexOf(language))];
    // The sheet is inset 4.5 on each side and 2.5 at top and bottom, and the fold is a quarter of
    // its width; for example, 64 by 64 gives a 55 by 59 sheet with a 13.75 fold.
    const QRectF sheet(4.5, 2.5, size.width() - 9.0, size.height() - 5.0);
    const qreal fold = sheet.width() / 4;

    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(outline);

    // The band begins 55% of the way down and is 22% tall; for a 64-high picture it starts at
    // about 34.95 and is about 12.98 tall. It is inset one pixel so the outline stays visible.
    const QRectF band(sheet.left() + 1, sheet.top() + sheet.height() * 0.55, sheet.width() - 2, sheet.height() * 0.22);
    p.fillRect(band, colour);
    p.setPen(QPen(colour.lighter(140), 2));
    // The four pale lines are 7 apart, starting 6 below the fold; the second and fourth end 10
    // units sooner.
    for (int i = 0; i < 4; ++i) {
        const qreal y = sheet.top() + fold + 6 + i * 7.0;
        p.drawLine(QPointF(sheet.left() + 7, y), QPointF(sheet.right() - 7 - (i % 2) * 10, y));
    }

    QFont font = p.font();
    font.setBold(true);
    // The font height is 60% of the band's height, truncated: a 12.98 band gives 7 pixels.
    font.setPixelSize(static_cast<int>(band.height() * 0.6));
    p.setFont(font);
    p.setPen(Qt::white);
    // The word is the language's code from the core table, such as "HTML" or "CSS".
    const QString word = languageCode(language);
    p.drawText(band, Qt::AlignCenter, word);
    return pixmap;
}

QIcon programPicture() {
    // The program icon is drawn once at a fixed 64 by 64 pixels.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2c, 0x3e, 0x50), 2));
    p.setBrush(QColor(0xf6, 0xf8, 0xf2));
    p.drawRoundedRect(QRectF(6, 4, 52, 56), 6, 6);

    QPainterPath leaf;
    // Four cubic curves run from the stem base at (32, 50) up to the tip at (32, 12) and back,
    // mirror-images about x 32.
    leaf.moveTo(32, 50);
    leaf.cubicTo(18, 46, 12, 34, 16, 22);
    leaf.cubicTo(22, 26, 26, 24, 32, 12);
    leaf.cubicTo(38, 24, 42, 26, 48, 22);
    leaf.cubicTo(52, 34, 46, 46, 32, 50);
    p.setPen(QPen(QColor(0x1f, 0x5e, 0x37), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x3a, 0x9a, 0x5b));
    p.drawPath(leaf);
    // The pale veins are a midrib up to y 22 and two side veins leaving it at (32, 36).
    p.setPen(QPen(QColor(0xd9, 0xf0, 0xdf), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 50), QPointF(32, 22));
    p.drawLine(QPointF(32, 36), QPointF(22, 28));
    p.drawLine(QPointF(32, 36), QPointF(42, 28));
    p.setPen(QPen(QColor(0x1f, 0x5e, 0x37), 3, Qt::SolidLine, Qt::RoundCap));
    // The darker stem runs below the leaf's base.
    p.drawLine(QPointF(32, 50), QPointF(32, 57));
    return QIcon(pixmap);
}

}  // namespace qingwu::app
