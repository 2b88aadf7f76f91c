// tableau-absences: the window that turns the list of absences copied from EDT into a table
// ready to paste.

#include "Translations.h"
#include "Unit1.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTranslator translator;
    InstallFrenchTranslations(translator);

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
