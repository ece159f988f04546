// Tiny metafiles written record by record: a red rectangle over the whole
// picture, 100 x 50 (WMF units at 72 per inch, EMF device pixels).
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace metafichiers {

struct Flux
{
    QByteArray octets;
    void mot(quint16 v) { octets.append(char(v & 0xFF)).append(char(v >> 8)); }
    void dmot(quint32 v) { mot(quint16(v & 0xFFFF)); mot(quint16(v >> 16)); }
};

// A placeable WMF of 100 x 50 units at 72 units per inch: a red rectangle
// over the whole picture; with `texte`, "KE" in Arial written in its
// top-left corner (libwmf needs its fonts for that).
inline QByteArray wmfRectangleRouge(bool texte = false)
{
    Flux corps;
    auto enregistrement = [&](quint16 fonction, std::initializer_list<quint16> params) {
        corps.dmot(quint32(3 + params.size()));
        corps.mot(fonction);
        for (quint16 p : params)
            corps.mot(p);
    };
    enregistrement(0x020B, {0, 0});        // SETWINDOWORG y, x
    enregistrement(0x020C, {50, 100});     // SETWINDOWEXT y, x
    enregistrement(0x02FC, {0, 0x00FF, 0x0000, 0}); // CREATEBRUSHINDIRECT solid, red
    enregistrement(0x012D, {0});           // SELECTOBJECT 0
    enregistrement(0x041B, {50, 100, 0, 0}); // RECTANGLE bottom, right, top, left
    if (texte) {
        // CREATEFONTINDIRECT: height 10, weight 400, then the eight byte
        // fields, then "Arial" and its terminating zero.
        enregistrement(0x02FB, {10, 0, 0, 0, 400, 0, 0, 0, 0, 'A' | 'r' << 8, 'i' | 'a' << 8, 'l'});
        enregistrement(0x012D, {1});       // SELECTOBJECT 1
        enregistrement(0x0521, {2, 'K' | 'E' << 8, 2, 2}); // TEXTOUT length, "KE", y, x
    }
    enregistrement(0x0000, {});            // EOF

    Flux tete;
    tete.mot(1);      // in memory
    tete.mot(9);      // header words
    tete.mot(0x0300);
    tete.dmot(quint32(9 + corps.octets.size() / 2));
    tete.mot(texte ? 2 : 1); // objects
    tete.dmot(texte ? 15 : 7); // largest record, in words
    tete.mot(0);

    Flux place;
    place.dmot(0x9AC6CDD7);
    place.mot(0);
    place.mot(0); place.mot(0); place.mot(100); place.mot(50);
    place.mot(72);
    place.dmot(0);
    quint16 somme = 0;
    for (int i = 0; i < 10; ++i)
        somme ^= qFromLittleEndian<quint16>(place.octets.constData() + 2 * i);
    place.mot(somme);
    return place.octets + tete.octets + corps.octets;
}

// An EMF of 100 x 50 device pixels: a red rectangle over the whole picture.
inline QByteArray emfRectangleRouge()
{
    Flux corps;
    corps.dmot(39); corps.dmot(24); corps.dmot(1);              // CREATEBRUSHINDIRECT #1
    corps.dmot(0); corps.dmot(0x000000FF); corps.dmot(0);       // solid red
    corps.dmot(37); corps.dmot(12); corps.dmot(1);              // SELECTOBJECT #1
    corps.dmot(43); corps.dmot(24);                              // RECTANGLE
    corps.dmot(0); corps.dmot(0); corps.dmot(99); corps.dmot(49);
    corps.dmot(14); corps.dmot(20); corps.dmot(0); corps.dmot(16); corps.dmot(20); // EOF

    Flux tete;
    tete.dmot(1); tete.dmot(88);
    tete.dmot(0); tete.dmot(0); tete.dmot(99); tete.dmot(49);     // bounds, pixels
    tete.dmot(0); tete.dmot(0); tete.dmot(3125); tete.dmot(1562); // frame, 0.01 mm
    tete.dmot(0x464D4520);                                       // " EMF"
    tete.dmot(0x00010000);
    tete.dmot(quint32(88 + corps.octets.size()));
    tete.dmot(5);                                                // records
    tete.mot(2); tete.mot(0);                                    // handles
    tete.dmot(0); tete.dmot(0); tete.dmot(0);                    // no description, no palette
    tete.dmot(1024); tete.dmot(768);                             // device, pixels
    tete.dmot(320); tete.dmot(240);                              // device, millimetres
    return tete.octets + corps.octets;
}

} // namespace metafichiers
