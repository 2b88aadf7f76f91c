#include "MessageBoxes.h"

#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace {

// A box without parent, placed in the centre of its screen whatever window is active.
class CentredMessageBox : public QMessageBox
{
public:
    CentredMessageBox(Icon icon, const QString &caption, const QString &text)
        : QMessageBox(icon, caption, text, QMessageBox::Ok)
    {
        // The texts quote what the user copied: never read them as rich text.
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box has its final size once its own show event has run.
        QMessageBox::showEvent(event);
        if (const QScreen *where = screen()) {
            // The box as a whole, its frame included, as the platform knows it by now.
            QRect placed = frameGeometry();
            placed.moveCenter(where->availableGeometry().center());
            move(placed.topLeft());
        }
    }
};

void Show(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    CentredMessageBox box(icon, caption, text);
    box.exec();
}

} // namespace

void StandardMessageBoxes::ShowMessage(const QString &caption, const QString &text)
{
    Show(QMessageBox::NoIcon, caption, text);
}

void StandardMessageBoxes::ShowError(const QString &caption, const QString &text)
{
    Show(QMessageBox::Critical, caption, text);
}
