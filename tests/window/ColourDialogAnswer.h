#pragma once

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QTimer>

// The colour dialog is modal: the next one that opens is answered, once open, with this colour
// and confirmed.
inline void AnswerNextColourDialog(const QColor &colour)
{
    QTimer::singleShot(0, [colour] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        }
    });
}
