/*
 * Takes the first folder whose catalogue loads; the application object must exist beforehand, and
 * the translator must outlive its use, as Qt keeps only a pointer.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallFrenchTranslations(QTranslator &translator)
{
    const QLocale french(QLocale::French, QLocale::France);
    const QString folders[] = {
            QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
    };
    for (const QString &folder : folders) {
        // Tries the most specific name first, so qt_fr_FR.qm falls back to qt_fr.qm.
        if (translator.load(french, QStringLiteral("qt"), QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(&translator);
    }
    return false;
}
