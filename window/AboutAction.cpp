/*
 * Gives a window an action that opens the about box, whose text is built at each opening and so
 * shows the version set by then.
 */
#include "AboutAction.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

// The version is the application's, set once at the program's start.
QString AboutText()
{
    return QStringLiteral("<p><b>Tableau des absences</b>, version %1</p>"
                          "<p>Met en tableau les absences des professeurs copiées depuis EDT.</p>"
                          "<p>Logiciel libre, sous licence GNU GPL version 3 ou ultérieure.</p>")
            .arg(QCoreApplication::applicationVersion().toHtmlEscaped());
}

} // namespace

void AddAboutAction(QWidget &window)
{
    // The window is the action's parent and deletes it.
    auto *about = new QAction(QStringLiteral("À propos de Tableau des absences"), &window);
    QObject::connect(about, &QAction::triggered, &window, [&window] {
        QMessageBox::about(&window, QStringLiteral("À propos de Tableau des absences"),
                           AboutText());
    });
    window.addAction(about);
    // This policy makes the menu from the window's whole action list, so other actions added to
    // the window appear there too.
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
}
