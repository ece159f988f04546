// The morphological lexicon's loading: a missing, foreign, cut or damaged
// file is refused with a reason and leaves an empty lexicon, never a
// look-up astray. Made from the generated lexicon (its look-ups are
// checked in test_generatedlists).
#include "dictionary/FormatLexique.h"
#include "dictionary/Lexique.h"
#include "dictionary/ListesMots.h"

#include <QtTest>

#include <cstring>

using namespace kelvano;

class TestLexique : public QObject
{
    Q_OBJECT

    QString m_dossier;
    QByteArray m_genere;
    QTemporaryDir m_tmp;

    // The counts of the header: tags, lemmas, forms, text bytes.
    std::array<std::uint32_t, 4> entete() const
    {
        std::array<std::uint32_t, 4> n;
        std::memcpy(n.data(), m_genere.constData() + sizeof lexique::Magie, sizeof n);
        return n;
    }
    // The place of uint32 number `i` after the header.
    static qsizetype place(std::uint64_t i) { return qsizetype(lexique::TailleEntete + 4 * i); }

private slots:
    void initTestCase()
    {
        m_dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
        QFile f(QDir(m_dossier).filePath(NomFichierLexique));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        m_genere = f.readAll();
        QVERIFY(m_tmp.isValid());
    }

    void refuse_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("raison");
        const auto [nEtiquettes, nLemmes, nFormes, tailleTexte] = entete();
        QTest::newRow("cut") << m_genere.left(m_genere.size() - 1) << "wrong size";
        QTest::newRow("longer") << m_genere + "x" << "wrong size";
        QTest::newRow("header only") << m_genere.left(10) << "too short";
        QByteArray autre = m_genere;
        autre[0] = 'X';
        QTest::newRow("not a lexicon") << autre << "not a lexicon";
        auto ecrire = [](QByteArray b, qsizetype place, std::uint32_t v) {
            std::memcpy(b.data() + place, &v, 4);
            return b;
        };
        // The arrays, in order: tag offsets, lemma offsets, forms of each
        // lemma, form offsets, form tags, forms by folded spelling.
        const std::uint64_t lemmes = nEtiquettes + 1;
        const std::uint64_t formesDuLemme = lemmes + nLemmes + 1;
        const std::uint64_t formes = formesDuLemme + nLemmes + 1;
        const std::uint64_t etiquetteDeForme = formes + nFormes + 1;
        const std::uint64_t parPlie = etiquetteDeForme + nFormes;
        QTest::newRow("text offset past the end")
            << ecrire(m_genere, place(formes + 5), tailleTexte + 1) << "damaged";
        QTest::newRow("offsets out of order") << ecrire(m_genere, place(lemmes + 5), 0) << "damaged";
        QTest::newRow("lemma's forms past the last")
            << ecrire(m_genere, place(formesDuLemme + 3), nFormes + 1) << "damaged";
        QTest::newRow("unknown tags") << ecrire(m_genere, place(etiquetteDeForme + 7), nEtiquettes) << "damaged";
        QTest::newRow("unknown form") << ecrire(m_genere, place(parPlie + nFormes - 1), nFormes) << "damaged";
    }
    void refuse()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, raison);
        QSaveFile f(m_tmp.filePath(NomFichierLexique));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), contenu.size());
        QVERIFY(f.commit());
        Lexique lexique;
        // Loaded first from the good file: a failed load empties it.
        QVERIFY(lexique.charger(m_dossier));
        QVERIFY(!lexique.lectures(u"CHANTAIT").isEmpty());
        QVERIFY(!lexique.charger(m_tmp.path()));
        QVERIFY2(lexique.errorString().contains(raison), qPrintable(lexique.errorString()));
        QVERIFY(!lexique.estCharge());
        QVERIFY(lexique.lectures(u"CHANTAIT").isEmpty());
        QVERIFY(lexique.formes(u"chanter").isEmpty());
        QCOMPARE(lexique.flechir(u"fredonner", {QStringLiteral("chantait"), QStringLiteral("chanter"),
                                                 QStringLiteral("verbe ind.imp 3sg")}),
                 QString());
    }

    void absent()
    {
        Lexique lexique;
        QVERIFY(!lexique.charger(m_tmp.filePath(QStringLiteral("nulle-part"))));
        QVERIFY(lexique.errorString().contains(NomFichierLexique));
        QVERIFY(lexique.lemmes(u"ETE").isEmpty());
    }

    // The same bytes from another folder load and read alike.
    void copieIntacte()
    {
        QSaveFile f(m_tmp.filePath(NomFichierLexique));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(m_genere), m_genere.size());
        QVERIFY(f.commit());
        Lexique lexique;
        QVERIFY2(lexique.charger(m_tmp.path()), qPrintable(lexique.errorString()));
        QVERIFY(lexique.lemmes(u"ETE").contains(QStringLiteral("être")));
    }
};

QTEST_GUILESS_MAIN(TestLexique)
#include "test_lexique.moc"
