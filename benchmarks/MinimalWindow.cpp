// The baseline of benchmarks/window-start.sh: the least a Qt Widgets window can be, of the size
// of the program's window, with one button.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(215, 108, 946, 499);
    QPushButton button(QStringLiteral("couleur"), &window);
    button.setGeometry(80, 8, 89, 22);
    window.showMaximized();
    return QApplication::exec();
}
