/*
 * Paints the move-list button icons and the program icon at run time with QPainter, so no picture
 * files are needed. ButtonShape gives each button's outline in 16 x 16 coordinates. Paint fills
 * that outline with one pair of colours, and PaintButtonIcon calls it twice to get a green normal
 * form and a grey disabled form. PaintProgramIcon draws its two discs on its own, at four sizes.
 */
#include "ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace reversi {

namespace {

// Matches the 16-unit coordinates of ButtonShape; changing it without scaling the paths would
// leave the shapes off-size.
constexpr int IconSize = 16;

QPixmap Paint(ButtonIcon kind, const QColor& fill, const QColor& outline) {
    QPixmap pixmap(IconSize, IconSize);
    // A new QPixmap's pixels are undefined, so the area outside the path is cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(fill);
    painter.drawPath(ButtonShape(kind));
    return pixmap;
}

}  // namespace

// Undo and redo: a curved arrow; the continue buttons: a play triangle, the
// second one with a bar at its tip (play on to the end).
QPainterPath ButtonShape(ButtonIcon kind) {
    QPainterPath path;
    switch (kind) {
        case ButtonIcon::Undo:
            path.moveTo(2, 6);
            path.lineTo(7, 1.5);
            path.lineTo(7, 4.5);
            // The arrow head points left at (2, 6), and the shaft curves down to the bottom-right
            // corner at (14, 14).
            path.cubicTo(12, 4.5, 15, 7, 14, 14);
            path.cubicTo(12, 9.5, 10, 8, 7, 8);
            path.lineTo(7, 10.5);
            path.closeSubpath();
            break;
        case ButtonIcon::Redo:
            // This mirrors Undo about x = 8: each x becomes 16 - x, so 2 becomes 14 and 7 becomes
            // 9.
            path.moveTo(14, 6);
            path.lineTo(9, 1.5);
            path.lineTo(9, 4.5);
            path.cubicTo(4, 4.5, 1, 7, 2, 14);
            path.cubicTo(4, 9.5, 6, 8, 9, 8);
            path.lineTo(9, 10.5);
            path.closeSubpath();
            break;
        case ButtonIcon::FromThis:
            path.moveTo(4, 2);
            path.lineTo(13, 8);
            path.lineTo(4, 14);
            path.closeSubpath();
            break;
        case ButtonIcon::FromEnd:
            path.moveTo(2, 2);
            path.lineTo(10, 8);
            path.lineTo(2, 14);
            path.closeSubpath();
            // The bar spans x 11 to 14, just right of the triangle's tip at x 10.
            path.addRect(11, 2, 3, 12);
            break;
    }
    return path;
}

QIcon PaintButtonIcon(ButtonIcon kind) {
    QIcon icon;
    icon.addPixmap(Paint(kind, QColor(40, 120, 40), QColor(10, 50, 10)), QIcon::Normal);
    icon.addPixmap(Paint(kind, QColor(190, 190, 190), QColor(140, 140, 140)), QIcon::Disabled);
    return icon;
}

QIcon PaintProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // This scales the 16-unit design: at size 48 the unit is 3, so each disc is 31.5 pixels
        // wide. The green disc is drawn first, so the yellow one covers it at the top left.
        const qreal unit = size / 16.0;
        painter.setPen(QPen(QColor(20, 50, 20), unit * 0.6));
        painter.setBrush(QColor(50, 140, 60));
        painter.drawEllipse(QRectF(5 * unit, 5 * unit, 10.5 * unit, 10.5 * unit));
        painter.setPen(QPen(QColor(90, 70, 10), unit * 0.6));
        painter.setBrush(QColor(235, 195, 60));
        painter.drawEllipse(QRectF(0.5 * unit, 0.5 * unit, 10.5 * unit, 10.5 * unit));
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace reversi
