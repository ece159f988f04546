// libFuzzer target for reading Mes mots: any bytes give words that are
// words, sorted and unique, and the list they make reads back the same.
#include "FuzzCommun.h"

#include "dictionary/MesMots.h"

using namespace kelvano;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MesMots mots(QStringLiteral("/nonexistent/mesmots.txt"));
    const std::optional<QString> message = mots.lireContenu(fuzz::octetsEntree(data, size), QStringLiteral("mesmots.txt"));
    if (message && message->isEmpty())
        fuzz::echec("an empty message");
    const QStringList &liste = mots.mots();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (motPersonnel(liste[i]) != liste[i])
            fuzz::echec("a word that is not one");
        if (i > 0 && !(liste[i - 1] < liste[i]))
            fuzz::echec("words not sorted or not unique");
    }
    // What a save writes reads back as the same list, without a word to say.
    MesMots relu(QStringLiteral("/nonexistent/mesmots.txt"));
    QByteArray ecrit;
    for (const QString &mot : liste)
        ecrit += mot.toLatin1() + '\n';
    if (relu.lireContenu(ecrit, QStringLiteral("mesmots.txt")) || relu.mots() != liste)
        fuzz::echec("the saved list reads back otherwise");
    return 0;
}
