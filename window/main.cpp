// tableau-absences: the window that turns the list of absences copied from EDT into a table
// ready to paste.

#include "Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    // The standard dialogs speak French whatever the system's language; a Windows deployment
    // keeps the translations beside the program.
    QTranslator translator;
    const QLocale french(QLocale::French, QLocale::France);
    if (translator.load(french, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator.load(french, QStringLiteral("qt"), QStringLiteral("_"),
                        QApplication::applicationDirPath() + QStringLiteral("/translations")))
        QApplication::installTranslator(&translator);

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
