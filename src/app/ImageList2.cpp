#include "ImageList2.h"

#include "GridRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvano {

namespace {

const QColor encre(0x1f, 0x2a, 0x44);
const QColor bleu(0x2b, 0x5f, 0xa8);
const QColor clair(0xf4, 0xf6, 0xfa);

void fleche(QPainter &p, QPointF de, QPointF a)
{
    p.drawLine(de, a);
    const QLineF l(a, de);
    QLineF aile1 = l;
    aile1.setLength(5);
    aile1.setAngle(l.angle() + 35);
    QLineF aile2 = l;
    aile2.setLength(5);
    aile2.setAngle(l.angle() - 35);
    p.drawLine(aile1);
    p.drawLine(aile2);
}

void page(QPainter &p)
{
    QPainterPath chemin;
    chemin.moveTo(4.5, 1.5);
    chemin.lineTo(12.5, 1.5);
    chemin.lineTo(16.5, 5.5);
    chemin.lineTo(16.5, 18.5);
    chemin.lineTo(4.5, 18.5);
    chemin.closeSubpath();
    p.setBrush(clair);
    p.drawPath(chemin);
    p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(12.5, 5.5), QPointF(16.5, 5.5));
}

void cadreImage(QPainter &p, const QRectF &r)
{
    p.setBrush(clair);
    p.drawRect(r);
    p.setBrush(QColor(0x6a, 0xa8, 0x4f));
    QPainterPath mont;
    mont.moveTo(r.left() + 1, r.bottom() - 1);
    mont.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
    mont.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.7);
    mont.lineTo(r.right() - 1, r.top() + r.height() * 0.35);
    mont.lineTo(r.right() - 1, r.bottom() - 1);
    mont.closeSubpath();
    p.drawPath(mont);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.3), 1.8, 1.8);
}

void dessiner(QPainter &p, int index)
{
    QPen trait(encre, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(trait);
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // writing direction: horizontal
        p.drawText(QRectF(0, 0, 20, 10), Qt::AlignCenter, QStringLiteral("ABC"));
        fleche(p, {2, 15}, {18, 15});
        break;
    case 1: // writing direction: vertical
        p.drawText(QRectF(0, 0, 9, 20), Qt::AlignCenter, QStringLiteral("A\nB"));
        fleche(p, {14, 2}, {14, 18});
        break;
    case 2: { // definition cell
        p.setBrush(QColor(0xe8, 0xe8, 0xe8));
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.setPen(QPen(encre, 1));
        for (qreal y : {6.0, 8.5})
            p.drawLine(QPointF(6, y), QPointF(14, y));
        p.setPen(QPen(encre, 1, Qt::DashLine));
        p.drawLine(QPointF(5, 11), QPointF(15, 11));
        p.setPen(QPen(encre, 1));
        p.drawLine(QPointF(6, 14), QPointF(14, 14));
        break;
    }
    case 3: // new
        page(p);
        p.setPen(QPen(bleu, 1.6));
        p.drawLine(QPointF(10.5, 9), QPointF(10.5, 15));
        p.drawLine(QPointF(7.5, 12), QPointF(13.5, 12));
        break;
    case 4: { // open: a folder
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        QPainterPath dossier;
        dossier.moveTo(1.5, 4.5);
        dossier.lineTo(7.5, 4.5);
        dossier.lineTo(9.5, 6.5);
        dossier.lineTo(17.5, 6.5);
        dossier.lineTo(17.5, 16.5);
        dossier.lineTo(1.5, 16.5);
        dossier.closeSubpath();
        p.drawPath(dossier);
        p.setBrush(QColor(0xf8, 0xd9, 0x7c));
        QPainterPath rabat;
        rabat.moveTo(4.5, 9.5);
        rabat.lineTo(19.5, 9.5);
        rabat.lineTo(17.5, 16.5);
        rabat.lineTo(1.5, 16.5);
        rabat.closeSubpath();
        p.drawPath(rabat);
        break;
    }
    case 5: // save: a disk
        p.setBrush(bleu);
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(clair);
        p.drawRect(QRectF(5.5, 2.5, 9, 5));
        p.drawRect(QRectF(5, 11.5, 10, 6));
        break;
    case 7: // width
        fleche(p, {10, 10}, {2, 10});
        fleche(p, {10, 10}, {18, 10});
        break;
    case 13: // height
        fleche(p, {10, 10}, {10, 2});
        fleche(p, {10, 10}, {10, 18});
        break;
    case 8: case 9: case 10: case 11: { // the four arrow kinds
        const int genre = index == 8 ? gfD : index == 9 ? gfB : index == 10 ? gfBD : gfDB;
        p.drawImage(QPoint(2, 2), GridRenderer::modeleFleche(genre));
        break;
    }
    case 12: // print
        p.setBrush(clair);
        p.drawRect(QRectF(5.5, 1.5, 9, 6));
        p.setBrush(QColor(0x9a, 0xa3, 0xb0));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        p.setBrush(clair);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
        break;
    case 14: // mini-help: a note with a question mark
        page(p);
        p.setPen(QPen(bleu, 1));
        p.drawText(QRectF(4, 5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 15: // dictionary: a book
        p.setBrush(QColor(0xa8, 0x3a, 0x32));
        p.drawRoundedRect(QRectF(3.5, 1.5, 13, 17), 1, 1);
        p.setPen(QPen(clair, 1.2));
        p.drawLine(QPointF(6.5, 3), QPointF(6.5, 17));
        p.drawText(QRectF(7, 3, 9, 14), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case 16: // help
        p.setBrush(bleu);
        p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
        p.setPen(QPen(Qt::white));
        p.drawText(QRectF(1.5, 1.5, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 17: // add a picture
        cadreImage(p, QRectF(1.5, 4.5, 14, 12));
        p.setPen(QPen(bleu, 2));
        p.drawLine(QPointF(16, 1), QPointF(16, 8));
        p.drawLine(QPointF(12.5, 4.5), QPointF(19.5, 4.5));
        break;
    case 18: // letter colour
        p.setPen(QPen(QColor(0x00, 0x00, 0x80)));
        p.drawText(QRectF(0, 0, 20, 15), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd9, 0x3b, 0x3b));
        p.drawRect(QRectF(2, 15, 5, 4));
        p.setBrush(QColor(0x3b, 0xa3, 0x4d));
        p.drawRect(QRectF(7.5, 15, 5, 4));
        p.setBrush(bleu);
        p.drawRect(QRectF(13, 15, 5, 4));
        break;
    case 19: // definition background colour
        p.setBrush(QColor(0xf5, 0xf5, 0xf5));
        p.drawRect(QRectF(2.5, 2.5, 15, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd9, 0x3b, 0x3b));
        p.drawRect(QRectF(2, 15, 5, 4));
        p.setBrush(QColor(0x3b, 0xa3, 0x4d));
        p.drawRect(QRectF(7.5, 15, 5, 4));
        p.setBrush(bleu);
        p.drawRect(QRectF(13, 15, 5, 4));
        break;
    case 20: // save the picture
        cadreImage(p, QRectF(1.5, 1.5, 13, 11));
        p.setBrush(bleu);
        p.drawRoundedRect(QRectF(9.5, 9.5, 9, 9), 1, 1);
        p.setBrush(clair);
        p.drawRect(QRectF(11.5, 9.5, 5, 3));
        break;
    default:
        break;
    }
}

} // namespace

QIcon ImageList2(int index)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    dessiner(p, index);
    p.end();
    return QIcon(pixmap);
}

} // namespace kelvano
