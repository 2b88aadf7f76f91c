// clipboard-owner: puts files on the X clipboard, as a program the user copies from would, for
// the tests under Xvfb. Each pair of arguments is a MIME format and the file of its bytes;
// text/plain is read as UTF-8 and offered under every text target (UTF8_STRING among them).
// Writes "owned" on its standard output once the X server has made it the clipboard's owner, so
// that a test waits for that line instead of asking the clipboard; ends with status 0 when
// another program takes the clipboard.
//
// xclip -i is not used to serve the tests' clipboard: an X error ends it, and a reader that goes
// away while xclip answers (such as `timeout 2 xclip -o` ended on a busy machine) makes its
// answer fail with BadWindow. Qt's connection only logs such an error.

#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

namespace {

constexpr int UsageStatus = 64;
constexpr int NoInputStatus = 66;
constexpr int UnavailableStatus = 69;

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() % 2 != 0) {
        std::fputs("usage: clipboard-owner FORMAT FILE [FORMAT FILE...]\n", stderr);
        return UsageStatus;
    }

    auto *data = new QMimeData; // the clipboard's once set
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        QFile file(arguments[i + 1]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "clipboard-owner: cannot read %s\n", qPrintable(file.fileName()));
            delete data;
            return NoInputStatus;
        }
        const QByteArray bytes = file.readAll();
        if (arguments[i] == QLatin1String("text/plain"))
            data->setText(QString::fromUtf8(bytes));
        else
            data->setData(arguments[i], bytes);
    }

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // Qt has asked the X server who owns the clipboard now: the answer is final.
    if (!clipboard->ownsClipboard()) {
        std::fputs("clipboard-owner: the X server did not give us the clipboard\n", stderr);
        return UnavailableStatus;
    }
    std::puts("owned");
    std::fflush(stdout);

    QObject::connect(clipboard, &QClipboard::changed, &application,
                     [clipboard](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                             QCoreApplication::quit();
                     });
    return QGuiApplication::exec();
}
