/*
 * Turns a PDF back into values a test can compare, by two independent routes. One hands a file on
 * disk to an external program and parses the words and boxes it prints. The other takes the bytes
 * in memory, inflates the streams and follows their drawing operators, keeping just enough
 * graphics state to turn text sizes and stroke widths into points on the page. Image filters are
 * read straight from the uncompressed object dictionaries.
 */
#pragma once

// Reading back what a PDF written by Qt shows: each word's box through
// poppler's pdftotext, and the sizes of text and strokes from the page
// content streams themselves.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QtTest>

#include <cmath>

struct MotPdf
{
    int page = 0;   // from 0
    QRectF boite;   // points, from the page's top-left corner
    QString texte;
};

// Every word of the PDF at `chemin`; fails the test when pdftotext is
// missing (tools/setup.sh installs poppler-utils).
inline QList<MotPdf> motsPdf(const QString &chemin)
{
    // The list also comes back empty when pdftotext fails or runs past a minute, so a caller sees
    // that as missing words.
    QList<MotPdf> mots;
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programme.isEmpty()) {
        QTest::qFail("pdftotext (poppler-utils) is not installed", __FILE__, __LINE__);
        return mots;
    }
    QProcess p;
    p.start(programme, {QStringLiteral("-bbox"), QStringLiteral("-q"), chemin, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return mots;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern finds both page tags and words, so the matches come in document order and the
    // running page number fits each word.
    static const QRegularExpression balise(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    for (const QRegularExpressionMatch &m : balise.globalMatch(html)) {
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        // The ampersand is decoded last. Done first, "&amp;lt;" would become "&lt;" and then "<"
        // instead of staying the text "&lt;".
        t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        mots.append({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                     t});
    }
    return mots;
}

// What the content streams of a PDF draw, in points on the page.
struct ContenuPdf
{
    QList<double> taillesTexte; // the size of each text shown
    QList<double> traits;       // the width of each stroke
    QStringList filtresImages;  // the /Filter of each image
};

namespace lecture_pdf_detail {

// The page content streams, inflated.
inline QList<QByteArray> flots(const QByteArray &pdf)
{
    QList<QByteArray> sortie;
    static const QRegularExpression debut(QStringLiteral("/Filter /FlateDecode[^>]*>>\\s*stream\\r?\\n"));
    const QString texte = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &m : debut.globalMatch(texte)) {
        const qsizetype fin = pdf.indexOf("endstream", m.capturedEnd());
        QByteArray z = pdf.mid(m.capturedEnd(), fin - m.capturedEnd());
        // qUncompress wants the expected length as four big-endian bytes before the zlib data,
        // which a PDF stream lacks. A guess serves, as it only sizes the first buffer: 100 bytes
        // give 1824, prefixed as 00 00 07 20. Prepending starts with the low byte so that the high
        // one ends up in front.
        const quint32 taille = quint32(z.size()) * 8 + 1024;
        z.prepend(char(taille & 0xFF)).prepend(char((taille >> 8) & 0xFF)).prepend(char((taille >> 16) & 0xFF))
            .prepend(char((taille >> 24) & 0xFF));
        const QByteArray clair = qUncompress(z);
        if (clair.contains(" Tf") || clair.contains(" cm"))
            sortie << clair;
    }
    return sortie;
}

// Length of the unit vertical vector once transformed, so a rotation does not change it and a
// flipped axis does not make it negative: scaling by 0.5, -0.5 gives 0.5.
inline double echelleVerticale(const QTransform &t) { return std::hypot(t.m21(), t.m22()); }

} // namespace lecture_pdf_detail

// A small interpreter: numbers pile up in `nombres` until an operator word arrives, uses the last
// ones and clears them.
inline ContenuPdf contenuPdf(const QByteArray &pdf)
{
    using namespace lecture_pdf_detail;
    ContenuPdf c;
    static const QRegularExpression image(QStringLiteral("/Subtype /Image[^>]*?/Filter /(\\w+)"));
    for (const QRegularExpressionMatch &m : image.globalMatch(QString::fromLatin1(pdf)))
        c.filtresImages << m.captured(1);
    for (const QByteArray &flot : flots(pdf)) {
        QList<QTransform> pile;
        QTransform ctm;
        // Grows and shrinks with `pile`, one entry ahead of it, so the test on `pile` alone guards
        // both when Q restores the state.
        QList<double> largeurs{1};
        double largeur = 1;
        double tf = 0;
        QTransform tm;
        QList<double> nombres;
        qsizetype i = 0;
        while (i < flot.size()) {
            const char ch = flot.at(i);
            if (std::isspace(uchar(ch))) {
                ++i;
                continue;
            }
            if (ch == '<' || ch == '(' || ch == '[' || ch == '/') {
                // Strings, arrays and names: skipped whole.
                const char fin = ch == '<' ? '>' : ch == '(' ? ')' : ch == '[' ? ']' : ' ';
                qsizetype j = i + 1;
                // A backslash skips two characters, so an escaped parenthesis does not end the
                // string.
                while (j < flot.size() && flot.at(j) != fin && !(fin == ' ' && std::isspace(uchar(flot.at(j)))))
                    j += flot.at(j) == '\\' ? 2 : 1;
                i = j + 1;
                continue;
            }
            qsizetype j = i;
            while (j < flot.size() && !std::isspace(uchar(flot.at(j))) && !QByteArray("<([/").contains(flot.at(j)))
                ++j;
            const QByteArray mot = flot.mid(i, j - i);
            i = j;
            bool ok = false;
            const double v = mot.toDouble(&ok);
            if (ok) {
                nombres << v;
                continue;
            }
            if (mot == "q") {
                pile << ctm;
                largeurs << largeur;
            } else if (mot == "Q" && !pile.isEmpty()) {
                ctm = pile.takeLast();
                largeur = largeurs.takeLast();
            } else if (mot == "cm" && nombres.size() >= 6) {
                const auto n = nombres.mid(nombres.size() - 6);
                // The new matrix goes on the left: it applies first, then the one already in
                // force.
                ctm = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]) * ctm;
            } else if (mot == "w" && !nombres.isEmpty()) {
                largeur = nombres.last();
            } else if (mot == "S" || mot == "s") {
                // A width of 2 under a scale of 0.5 is recorded as 1 point.
                c.traits << largeur * echelleVerticale(ctm);
            } else if (mot == "Tf" && !nombres.isEmpty()) {
                tf = nombres.last();
            } else if (mot == "BT") {
                tm = QTransform();
            } else if (mot == "Tm" && nombres.size() >= 6) {
                const auto n = nombres.mid(nombres.size() - 6);
                tm = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
            } else if (mot == "Tj" || mot == "TJ") {
                // The font size alone is not what shows on the page; the text matrix, then the
                // page matrix, scale it.
                c.taillesTexte << tf * echelleVerticale(tm * ctm);
            }
            nombres.clear();
        }
    }
    return c;
}
