#pragma once

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QTimer>

// The colour dialog is modal: the next one that opens is answered, once open, with this colour
// and confirmed. It may open at once or later (a button pressed by its mnemonic clicks a moment
// after the key): the event loop is asked again until it is there.
inline void AnswerNextColourDialog(const QColor &colour)
{
    QTimer::singleShot(0, [colour] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else {
            AnswerNextColourDialog(colour);
        }
    });
}
