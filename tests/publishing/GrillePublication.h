#pragma once

// A puzzle for the publishing tests, from an ASCII picture (see
// common/AsciiGrid.h), made easy to read back from an exported picture:
// red letters, yellow definitions each with its own clues and a D arrow
// across its right edge, and a green picture.
//
//     grillePublication({"#PARI*", "#.A..#"})

#include "common/AsciiGrid.h"

#include <QFile>
#include <QRegularExpression>
#include <QSize>

inline QString definitionPublication(int col, int row)
{
    return QStringLiteral("CLUE%1%2\r\n").arg(col).arg(row) + kelvano::LigneTrait + QStringLiteral("\r\nMOT\r\n");
}

inline kelvano::GridDocument grillePublication(const QStringList &rangs)
{
    using namespace kelvano;
    GridDocument doc = test::grilleAscii(rangs);
    doc.CouleurTexte = 0x0000FF; // red
    doc.CouleurFond = 0x00FFFF;  // yellow
    for (int r = 0; r < doc.RowCount(); ++r) {
        for (int c = 0; c < doc.ColCount(); ++c) {
            if (!estDefinition(doc.cell(c, r)))
                continue;
            doc.setCell(c, r, definitionPublication(c, r));
            TImg f;
            f.Tag = gfD;
            f.Left = c * Pas + 71;
            f.Top = r * Pas + 4;
            doc.Fleches.append(f);
        }
    }
    if (doc.image.Shown)
        doc.image.picture.fill(Qt::green);
    return doc;
}

// A file's bytes, empty when it cannot be read.
inline QByteArray lireFichier(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page sizes of a PDF, in millimetres to a thousandth, one per page.
inline QList<QSizeF> pagesPdf(const QByteArray &pdf)
{
    QList<QSizeF> pages;
    static const QRegularExpression boite(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    const auto mm = [](const QString &points) { return qRound(points.toDouble() * 25.4 / 72 * 1000) / 1000.0; };
    for (const QRegularExpressionMatch &m : boite.globalMatch(QString::fromLatin1(pdf)))
        pages << QSizeF(mm(m.captured(1)), mm(m.captured(2)));
    return pages;
}
