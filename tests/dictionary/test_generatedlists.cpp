// The word lists and ordinary-word scores as the build generates them from
// Debian's dictionaries: what they must hold, what they must not, and the
// shape of every line. Found as the program finds them (the build tree
// mirrors the installed share/kelvano/Bds).
#include "dictionary/ListesMots.h"

#include <QtTest>

#include <array>

using namespace kelvano;

class TestGeneratedLists : public QObject
{
    Q_OBJECT

    QString m_dossier;
    std::array<QSet<QByteArray>, PlusLongMot + 1> m_mots;
    QHash<QByteArray, int> m_scores;

    static QByteArray lire(const QString &chemin)
    {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

private slots:
    void initTestCase()
    {
        m_dossier = dossierListesMots(QDir::currentPath(), QCoreApplication::applicationDirPath());
        QVERIFY2(QFileInfo::exists(m_dossier + QStringLiteral("/2.bd")),
                 qPrintable(QStringLiteral("no generated lists in %1").arg(m_dossier)));
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n) {
            for (const QByteArray &ligne : lire(m_dossier + QStringLiteral("/%1.bd").arg(n)).split('\n'))
                m_mots[n].insert(ligne.trimmed());
        }
        for (const QByteArray &ligne : lire(m_dossier + QStringLiteral("/usuels.txt")).split('\n')) {
            const QList<QByteArray> champs = ligne.trimmed().split('\t');
            if (champs.size() == 2)
                m_scores.insert(champs[0], champs[1].toInt());
        }
    }

    // Every line: exactly the list's length, A-Z only, CR LF, in strictly
    // rising order (so sorted and unique).
    void formeDesLignes_data()
    {
        QTest::addColumn<int>("longueur");
        for (int n = PlusCourtMot; n <= PlusLongMot; ++n)
            QTest::addRow("%d.bd", n) << n;
    }
    void formeDesLignes()
    {
        QFETCH(int, longueur);
        const QByteArray contenu = lire(m_dossier + QStringLiteral("/%1.bd").arg(longueur));
        QVERIFY2(contenu.endsWith("\r\n"), "empty or unterminated list");
        QVERIFY(contenu.size() % (longueur + 2) == 0);
        QByteArray precedent;
        const qsizetype lignes = contenu.size() / (longueur + 2);
        for (qsizetype i = 0; i < lignes; ++i) {
            const char *l = contenu.constData() + i * (longueur + 2);
            const QByteArray mot(l, longueur);
            for (char c : mot)
                QVERIFY2(c >= 'A' && c <= 'Z', qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(QLatin1String(mot))));
            QVERIFY2(l[longueur] == '\r' && l[longueur + 1] == '\n', qPrintable(QStringLiteral("line %1").arg(i + 1)));
            QVERIFY2(precedent < mot, qPrintable(QStringLiteral("line %1: %2 after %3")
                                                     .arg(i + 1).arg(QLatin1String(mot), QLatin1String(precedent))));
            precedent = mot;
        }
    }

    // usuels.txt: "WORD<TAB>score", score 1 to 9, a listed word, sorted.
    void formeDesScores()
    {
        const QByteArray contenu = lire(m_dossier + QStringLiteral("/usuels.txt"));
        QVERIFY2(!contenu.isEmpty(), "no usuels.txt");
        QByteArray precedent;
        for (QByteArray ligne : contenu.split('\n')) {
            if (ligne.isEmpty())
                continue;
            if (ligne.endsWith('\r'))
                ligne.chop(1);
            const QList<QByteArray> champs = ligne.split('\t');
            QVERIFY2(champs.size() == 2, ligne.constData());
            const QByteArray &mot = champs[0];
            bool ok = false;
            const int score = champs[1].toInt(&ok);
            QVERIFY2(ok && score >= 1 && score <= 9, ligne.constData());
            QVERIFY2(mot.size() >= PlusCourtMot && mot.size() <= PlusLongMot
                         && m_mots[mot.size()].contains(mot), ligne.constData());
            QVERIFY2(precedent < mot, ligne.constData());
            precedent = mot;
        }
    }

    // Words an arrow-word author uses, and junk the sources hold; the
    // score range says how ordinary the word is taken to be (0: absent
    // from usuels.txt).
    void mots_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("scoreMin");
        QTest::addColumn<int>("scoreMax");
        auto present = [](const char *mot, int min = 0, int max = 9) {
            QTest::newRow(mot) << QString::fromLatin1(mot) << true << min << max;
        };
        auto absent = [](const char *pourquoi, const char *mot) {
            QTest::addRow("%s %s", pourquoi, mot) << QString::fromLatin1(mot) << false << 0 << 0;
        };
        // Common nouns, an everyday word and a rare one for the scores.
        present("MAISON", 8);
        present("EAU", 6);
        present("ZYTHUM", 1, 4);
        present("TECHNETIUM", 0, 0);
        present("AS");
        present("PARALLELEPIPEDE");
        // Verb forms, the rare tenses scored below the infinitive.
        present("CHANTER", 8);
        present("CHANTIONS", 8);
        present("CHANTASSIONS", 1, 4);
        present("ENTRAPERCU");
        // Plurals and feminine forms.
        present("CHEVAUX", 5);
        present("MAISONS", 8);
        present("ACTRICE");
        present("BELLES");
        // Joined compounds and elisions, accents and ligatures folded.
        present("AUJOURDHUI", 1);
        present("PEUTETRE", 1);
        present("ARCENCIEL", 1);
        present("PORTEMONNAIE", 1);
        present("AIDEMEMOIRE");
        present("ABATJOUR");
        present("PRESQUILE");
        present("RENDEZVOUS");
        present("ELEVE", 8);
        present("COEUR", 6);
        present("GARCON", 6);
        present("KILOMETRE");
        // Interjections, kept though they have no vowel.
        present("PFF");
        present("PST");
        absent("acronym", "README");
        absent("acronym", "IEEE");
        absent("acronym", "AAAI");
        absent("acronym", "BSD");
        absent("acronym", "CPU");
        absent("acronym", "TCP");
        absent("acronym", "TVA");
        absent("acronym", "NTSC");
        absent("computer term", "SIGPLAN");
        absent("computer term", "VXWORKS");
        absent("computer term", "METAFONT");
        absent("computer term", "FTP");
        absent("computer term", "UNIX");
        absent("proper name", "HAYWARD");
        absent("proper name", "ZAWINSKI");
        absent("proper name", "VANCOUVER");
        absent("proper name", "EMILE");
        absent("abbreviation", "MME");
        absent("abbreviation", "QQN");
        absent("abbreviation", "ST");
        absent("unit symbol", "KM");
        absent("unit symbol", "KG");
        absent("unit symbol", "CM");
        absent("ordinal", "XIXE");
        absent("lone letter", "OE");
        absent("elision", "LARBRE");
        absent("elision", "JAIME");
        absent("word part", "AUJOURD");
        absent("verb and pronoun", "AVIONSNOUS");
        absent("verb and pronoun", "SUISJE");
        absent("misspelling", "CONPRESSERAIT");
        absent("misspelling", "ECHANTILLONAGE");
    }
    void mots()
    {
        QFETCH(QString, mot);
        QFETCH(bool, present);
        QFETCH(int, scoreMin);
        QFETCH(int, scoreMax);
        QCOMPARE(m_mots[mot.size()].contains(mot.toLatin1()), present);
        const int score = m_scores.value(mot.toLatin1());
        QVERIFY2(score >= scoreMin && score <= scoreMax,
                 qPrintable(QStringLiteral("score %1, expected %2 to %3").arg(score).arg(scoreMin).arg(scoreMax)));
    }
};

QTEST_GUILESS_MAIN(TestGeneratedLists)
#include "test_generatedlists.moc"
