#include "Application.h"

#include "LigneDeCommande.h"
#include "Messages.h"
#include "Unit1.h"
#include "definitions/Unit2.h"
#include "dictionary/Unit3.h"
#include "idees/AtelierIdees.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <memory>
#include <optional>

namespace kelvano {

int runApplication(int argc, char *argv[], const std::function<void(TForm1 &)> &montree)
{
    if (const std::optional<int> code = executerLigneDeCommande(argc, argv))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvano"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    // Qt's own dialogs and buttons speak French too.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    try {
        TForm1 form1;
        TForm2 form2(&form1);
        TForm3 form3(&form1);
        form1.setSecondaryWindows(&form2, &form3);
        form1.lireReglages();
        // The clues written from now on join "Mes définitions".
        AtelierIdees::de(form1).activerRetenue(true);
        form1.show();
        if (montree)
            montree(form1);
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1) {
            const QString fichier = arguments.at(1);
            QTimer::singleShot(0, &form1, [&form1, fichier] { form1.ouvrirFichier(fichier); });
        }
        return app.exec();
    } catch (const KelvanoError &e) {
        ErrorBox(nullptr, e.message());
    } catch (const std::exception &e) {
        ErrorBox(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return 0;
}

} // namespace kelvano
